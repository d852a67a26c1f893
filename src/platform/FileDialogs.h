#pragma once
// Open and save file dialogs behind a small interface: the Qt one shows a real modal dialog; the
// scripted one answers from a queue and records what was asked, so no headless test blocks on a
// dialog. A dialog answers the chosen path, or nothing when it was cancelled.
#include <QString>

#include <deque>
#include <optional>
#include <vector>

class QWidget;

namespace orv::platform {

struct FileDialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString title;
    // Filter in "Description (*.ext)" form; the pattern is also what a listing shows.
    QString filter;
    // Open: only an existing file can be chosen.
    bool fileMustExist = false;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<QString> Choose(QWidget* parent, const FileDialogRequest& request) = 0;
};

// The toolkit's dialog. A save dialog returns the name as typed: asking before overwriting and adding
// an extension are the caller's business, so they happen the same way with every implementation.
class QtFileDialogs final : public FileDialogs {
public:
    std::optional<QString> Choose(QWidget* parent, const FileDialogRequest& request) override;
};

// Answers queued by a test, in order; with the queue empty the dialog counts as cancelled.
class ScriptedFileDialogs final : public FileDialogs {
public:
    std::optional<QString> Choose(QWidget* parent, const FileDialogRequest& request) override;

    void QueuePath(const QString& path) { answers_.push_back({false, path}); }
    void QueueCancel() { answers_.push_back({true, QString()}); }
    std::size_t PendingAnswers() const { return answers_.size(); }
    const std::vector<FileDialogRequest>& Shown() const { return shown_; }

private:
    struct Answer {
        bool cancelled = false;
        QString path;
    };
    std::deque<Answer> answers_;
    std::vector<FileDialogRequest> shown_;
};

// The program-wide implementation (the Qt one unless a test installed another).
FileDialogs& FileDialogsInUse();
// Installs an implementation; nullptr restores the Qt one. The caller keeps ownership.
void SetFileDialogs(FileDialogs* dialogs);

// Shortcut for FileDialogsInUse().Choose(...).
std::optional<QString> ChooseFile(QWidget* parent, const FileDialogRequest& request);

}  // namespace orv::platform
