#pragma once
// Modal windows behind a small interface: the Qt one runs the dialog's own event loop; the
// scripted one hands the dialog to actions queued by a test, so a headless test drives the
// window itself and nothing blocks.
#include <QString>

#include <deque>
#include <functional>
#include <vector>

class QDialog;

namespace orv::platform {

class ModalWindows {
public:
    virtual ~ModalWindows() = default;
    // Shows the dialog modally and returns its result code once it has closed.
    virtual int Exec(QDialog& dialog) = 0;
};

class QtModalWindows final : public ModalWindows {
public:
    int Exec(QDialog& dialog) override;
};

// Each Exec takes the next queued action and returns what it returns. With the queue empty the
// dialog is not shown and Exec returns QDialog::Rejected. The title of every dialog is recorded.
class ScriptedModalWindows final : public ModalWindows {
public:
    using Action = std::function<int(QDialog&)>;
    int Exec(QDialog& dialog) override;

    void Queue(Action action) { actions_.push_back(std::move(action)); }
    std::size_t PendingActions() const { return actions_.size(); }
    const std::vector<QString>& Shown() const { return shown_; }

private:
    std::deque<Action> actions_;
    std::vector<QString> shown_;
};

// The program-wide implementation (the Qt one unless a test installed another).
ModalWindows& Modals();
// Installs an implementation; nullptr restores the Qt one. The caller keeps ownership.
void SetModals(ModalWindows* modals);

// Shortcut for Modals().Exec(dialog).
int ExecModal(QDialog& dialog);

}  // namespace orv::platform
