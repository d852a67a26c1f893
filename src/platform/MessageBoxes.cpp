/*
 * Maps the program's button, icon and answer enums onto QMessageBox and back. Each request goes to
 * the installed MessageBoxes: the one a test set, otherwise a function-local QtMessageBoxes. The
 * Qt box and the scripted box share DefaultButton, so a scripted box with no queued answer returns
 * what Enter would give on a real box.
 */
#include "platform/MessageBoxes.h"

#include "platform/Launcher.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "platform/Settings.h"

namespace orv::platform {

namespace {

QMessageBox::StandardButtons ButtonsOf(MsgButtons b) {
    switch (b) {
        case MsgButtons::Ok: return QMessageBox::Ok;
        case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case MsgButtons::AbortRetryIgnore:
            return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
        case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    }
    // Reached only for a value outside the enumerators; that value gets Ok.
    return QMessageBox::Ok;
}

// The first button of each set is the one used as the default.
QMessageBox::StandardButton FirstButton(MsgButtons b) {
    switch (b) {
        case MsgButtons::Ok:
        case MsgButtons::OkCancel: return QMessageBox::Ok;
        case MsgButtons::AbortRetryIgnore: return QMessageBox::Abort;
        case MsgButtons::YesNoCancel:
        case MsgButtons::YesNo: return QMessageBox::Yes;
        case MsgButtons::RetryCancel: return QMessageBox::Retry;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton DefaultButton(const MessageRequest& request) {
    // defaultNo counts only when a No button exists. For example, OkCancel with defaultNo still
    // defaults to Ok.
    const bool hasNo = request.buttons == MsgButtons::YesNo || request.buttons == MsgButtons::YesNoCancel;
    return request.defaultNo && hasNo ? QMessageBox::No : FirstButton(request.buttons);
}

// The answer a box gives when it is closed without a button (Escape or the close box).
MsgAnswer EscapeAnswer(MsgButtons b) {
    switch (b) {
        case MsgButtons::Ok: return MsgAnswer::Ok;
        case MsgButtons::OkCancel:
        case MsgButtons::YesNoCancel:
        case MsgButtons::RetryCancel: return MsgAnswer::Cancel;
        case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
        case MsgButtons::YesNo: return MsgAnswer::No;
    }
    return MsgAnswer::Cancel;
}

QMessageBox::Icon IconOf(MsgIcon i) {
    switch (i) {
        case MsgIcon::None: return QMessageBox::NoIcon;
        case MsgIcon::Critical: return QMessageBox::Critical;
        case MsgIcon::Question: return QMessageBox::Question;
        case MsgIcon::Exclamation: return QMessageBox::Warning;
        case MsgIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// Any code that is not one of these buttons falls back to the answer for closing the box.
MsgAnswer AnswerOf(int button, MsgButtons buttons) {
    switch (button) {
        case QMessageBox::Ok: return MsgAnswer::Ok;
        case QMessageBox::Cancel: return MsgAnswer::Cancel;
        case QMessageBox::Abort: return MsgAnswer::Abort;
        case QMessageBox::Retry: return MsgAnswer::Retry;
        case QMessageBox::Ignore: return MsgAnswer::Ignore;
        case QMessageBox::Yes: return MsgAnswer::Yes;
        case QMessageBox::No: return MsgAnswer::No;
        default: return EscapeAnswer(buttons);
    }
}

QtMessageBoxes& QtBoxes() {
    static QtMessageBoxes boxes;
    return boxes;
}

// Null selects the Qt implementation. This pointer does not own what it points to.
MessageBoxes* g_current = nullptr;

}  // namespace

MsgAnswer QtMessageBoxes::Show(QWidget* parent, const MessageRequest& request) {
    QMessageBox box(IconOf(request.icon), request.title, request.text, ButtonsOf(request.buttons),
                    parent);
    box.setDefaultButton(DefaultButton(request));
    // exec runs a nested event loop until the box closes.
    return AnswerOf(box.exec(), request.buttons);
}

MsgAnswer ScriptedMessageBoxes::Show(QWidget*, const MessageRequest& request) {
    // The request is recorded before OnShow runs, so OnShow already sees it in Shown.
    shown_.push_back(request);
    if (OnShow) OnShow(request);
    // Worked example: YesNo with defaultNo gives the No button, and AnswerOf turns it into
    // MsgAnswer::No.
    if (answers_.empty()) return AnswerOf(DefaultButton(request), request.buttons);
    const MsgAnswer a = answers_.front();
    answers_.pop_front();
    return a;
}

MessageBoxes& Messages() { return g_current ? *g_current : QtBoxes(); }

void SetMessages(MessageBoxes* boxes) { g_current = boxes; }

MsgAnswer ShowMessage(QWidget* parent, const QString& text, MsgButtons buttons, MsgIcon icon,
                      const QString& title) {
    return Messages().Show(parent, MessageRequest{text, buttons, icon, title});
}

bool ConfirmDestructive(QWidget* parent, const QString& text, MsgIcon icon, const QString& title) {
    MessageRequest request{text, MsgButtons::YesNo, icon, title};
    request.defaultNo = true;
    return Messages().Show(parent, request) == MsgAnswer::Yes;
}

// After ActivatePrevInstance, this title reads "unwanted instance".
QString ProgramTitle() { return ApplicationTitle(); }

}  // namespace orv::platform
