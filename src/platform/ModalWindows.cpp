/*
 * Routes ExecModal to the installed ModalWindows, otherwise to a function-local QtModalWindows
 * that calls QDialog::exec.
 */
#include "platform/ModalWindows.h"

#include <QDialog>

namespace orv::platform {

namespace {

QtModalWindows& QtModals() {
    static QtModalWindows modals;
    return modals;
}

ModalWindows* g_current = nullptr;

}  // namespace

int QtModalWindows::Exec(QDialog& dialog) { return dialog.exec(); }

int ScriptedModalWindows::Exec(QDialog& dialog) {
    shown_.push_back(dialog.windowTitle());
    if (actions_.empty()) return QDialog::Rejected;
    // The action is taken off the queue before it runs, so it may queue further actions itself.
    Action action = std::move(actions_.front());
    actions_.pop_front();
    return action(dialog);
}

ModalWindows& Modals() { return g_current ? *g_current : QtModals(); }

void SetModals(ModalWindows* modals) { g_current = modals; }

int ExecModal(QDialog& dialog) { return Modals().Exec(dialog); }

}  // namespace orv::platform
