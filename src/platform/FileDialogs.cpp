/*
 * ChooseFile goes through FileDialogsInUse: the installed implementation when a test set one, else
 * a single Qt instance. The Qt one runs a modal dialog; the scripted one pops queued answers.
 */
#include "platform/FileDialogs.h"

#include <QFileDialog>
#include <QStringList>

namespace orv::platform {

namespace {

QtFileDialogs& QtDialogs() {
    // Built on first use and shared by every later call.
    static QtFileDialogs dialogs;
    return dialogs;
}

FileDialogs* g_current = nullptr;

}  // namespace

std::optional<QString> QtFileDialogs::Choose(QWidget* parent, const FileDialogRequest& request) {
    QFileDialog dialog(parent, request.title);
    dialog.setNameFilter(request.filter);
    if (request.kind == FileDialogRequest::Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Overwrite questions are left to the caller.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    // An empty selection or an empty name counts as cancelled.
    if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
    return chosen.front();
}

std::optional<QString> ScriptedFileDialogs::Choose(QWidget*, const FileDialogRequest& request) {
    // Recorded even when no answer is queued, so a test can check what was asked.
    shown_.push_back(request);
    if (answers_.empty()) return std::nullopt;
    const Answer answer = answers_.front();
    answers_.pop_front();
    if (answer.cancelled) return std::nullopt;
    return answer.path;
}

FileDialogs& FileDialogsInUse() { return g_current ? *g_current : QtDialogs(); }

void SetFileDialogs(FileDialogs* dialogs) { g_current = dialogs; }

std::optional<QString> ChooseFile(QWidget* parent, const FileDialogRequest& request) {
    return FileDialogsInUse().Choose(parent, request);
}

}  // namespace orv::platform
