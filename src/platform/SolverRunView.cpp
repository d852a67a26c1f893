#include "platform/SolverRunView.h"

#include "platform/MessageBoxes.h"

#include <QTextEdit>

namespace orv::platform {

QTextEdit* MakeIterationDisplay(QWidget* parent) {
    auto* box = new QTextEdit(parent);
    box->setObjectName(QStringLiteral("IterationDisplayBox"));
    box->setReadOnly(true);
    box->setAcceptRichText(false);
    box->setLineWrapMode(QTextEdit::NoWrap);
    return box;
}

void ShowRefusal(QWidget* parent, const SolveResult& result) {
    const char* text = nullptr;
    if (result.Outcome == SolveOutcome::NothingToAnalyse) text = kNothingToAnalyseMessage;
    if (result.Outcome == SolveOutcome::Failed && result.TooLarge) text = kTooLargeMessage;
    if (result.Outcome == SolveOutcome::Failed && result.EccentricityTooLarge) text = kEccentricityTooLargeMessage;
    if (text) ShowMessage(parent, QString::fromLatin1(text), MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Warning:"));
}

}  // namespace orv::platform
