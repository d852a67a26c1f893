#pragma once
// Message boxes behind a small interface: the Qt one shows a real modal box; the scripted one
// answers from a queue and records what was asked, so no headless test ever blocks on a box.
#include <QString>

#include <deque>
#include <functional>
#include <vector>

class QWidget;

namespace orv::platform {

enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgAnswer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

struct MessageRequest {
    QString text;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    QString title;
    // The button Enter (or Space) presses: the first one, or No for a question that destroys work.
    bool defaultNo = false;
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MsgAnswer Show(QWidget* parent, const MessageRequest& request) = 0;
};

class QtMessageBoxes final : public MessageBoxes {
public:
    MsgAnswer Show(QWidget* parent, const MessageRequest& request) override;
};

// Answers queued by a test, in order. With the queue empty it answers the box's default button (the
// first one: Ok, Abort, Yes or Retry; No for a question that destroys work), as Enter on a real box.
class ScriptedMessageBoxes final : public MessageBoxes {
public:
    MsgAnswer Show(QWidget* parent, const MessageRequest& request) override;

    void QueueAnswer(MsgAnswer answer) { answers_.push_back(answer); }
    std::size_t PendingAnswers() const { return answers_.size(); }
    const std::vector<MessageRequest>& Shown() const { return shown_; }
    void ClearShown() { shown_.clear(); }
    // Runs while the box is "open", before its answer is returned (a real box runs the event
    // loop there, so other handlers may run meanwhile).
    std::function<void(const MessageRequest&)> OnShow;

private:
    std::deque<MsgAnswer> answers_;
    std::vector<MessageRequest> shown_;
};

// The program-wide implementation (the Qt one unless a test installed another).
MessageBoxes& Messages();
// Installs an implementation; nullptr restores the Qt one. The caller keeps ownership.
void SetMessages(MessageBoxes* boxes);

// Shortcut for Messages().Show(...).
MsgAnswer ShowMessage(QWidget* parent, const QString& text, MsgButtons buttons, MsgIcon icon,
                      const QString& title);

// A Yes/No question whose Yes destroys work (the drawing, table entries, stored data, a file): No is
// the default, so an Enter or Space meant for something else keeps the work. True for Yes.
bool ConfirmDestructive(QWidget* parent, const QString& text, MsgIcon icon, const QString& title);

// The program's title, used as the title of its own message boxes.
QString ProgramTitle();

}  // namespace orv::platform
