#include "platform/SolverRunView.h"

#include "platform/MessageBoxes.h"

#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

#include <cmath>
#include <exception>
#include <utility>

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

SolverRun::SolverRun(QWidget* window, WeldSolverState& solver, SolverRunControls controls)
    : window_(window),
      solver_(solver),
      controls_(std::move(controls)),
      view_(controls_.LogBox, controls_.Elapsed),
      log_(clock_, view_) {}

void SolverRun::ShowStop(bool resume, bool enabled) {
    showsResume_ = resume;
    resumeOffered_ = resume && enabled;
    controls_.Stop->setText(QLatin1String(resume ? kResumeCaption : kStopCaption));
    controls_.Stop->setEnabled(enabled);
}

void SolverRun::SetLocked(bool locked) {
    controls_.Clear->setEnabled(!locked);
    for (QWidget* w : controls_.LockedDuringRun) w->setEnabled(!locked);
    controls_.Start->setEnabled(!locked);
}

void SolverRun::Start(const std::function<void()>& run, const std::function<void()>& settle) {
    if (active_) return;  // never a second run on top of an active one
    if (settle) settle();
    Launch(false, run);
}

void SolverRun::StopClicked(const std::function<void()>& run, const std::function<void()>& settle) {
    if (!showsResume_) {
        if (active_) RequestStop();
        return;
    }
    if (active_) return;
    if (settle) settle();
    // Resume only while it is offered: the settling may have ended the chance, and a stop whose run
    // has not returned (or whose window closed meanwhile) offers none.
    if (!resumeOffered_) return;
    Launch(true, run);
}

void SolverRun::Launch(bool resume, const std::function<void()>& run) {
    solver_.ResumeFlag = resume;
    ShowStop(false, true);
    SetLocked(true);
    run();
    SetLocked(false);
    if (closePending_) {
        closePending_ = false;
        window_->close();
    }
}

void SolverRun::RequestStop() {
    solver_.ResumeFlag = false;
    solver_.StopFlag = true;
    stopRequested_ = true;
    controls_.Clear->setEnabled(true);
    for (QWidget* w : controls_.OpenedByStop) w->setEnabled(true);
    // Resume is offered only once the stopping run has returned: a resume now would start a second
    // run inside the first.
    ShowStop(true, false);
}

void SolverRun::Clear() {
    solver_.ResumeFlag = false;
    ShowStop(false, false);
    view_.SetText(std::string());
    // A stopping run that has not yet returned then offers no Resume either.
    if (active_) clearedWhileStopping_ = true;
}

bool SolverRun::EndResumable() {
    if (active_) return false;  // Stop and Start belong to the active run
    ShowStop(false, false);
    controls_.Start->setEnabled(true);
    return true;
}

bool SolverRun::Reset() {
    if (!EndResumable()) return false;
    view_.SetText(std::string());
    return true;
}

SolverRunEnd SolverRun::Solve(int displayTarget,
                              const std::function<double(const SolverHooks&, SolveResult&)>& solve) {
    solver_.StopFlag = false;
    solver_.DisplayTarget = displayTarget;
    active_ = true;
    stopRequested_ = false;
    clearedWhileStopping_ = false;
    view_.SetText(std::string());
    controls_.Elapsed->clear();

    SolverRunEnd end;
    yield_.Restart();
    try {
        end.Value = solve(SolverHooks{&log_, yield_.AsCallback()}, end.Result);
    } catch (const std::exception&) {
        end.Result = SolveResult{};
        end.Result.Outcome = SolveOutcome::Failed;
        end.Value = 0.0;
    }
    if (!std::isfinite(end.Value)) {
        end.Value = 0.0;
        end.Result.Outcome = SolveOutcome::Failed;
    }
    lastOutcome_ = end.Result.Outcome;
    solver_.StopFlag = true;
    active_ = false;

    if (closePending_) {  // the window closes now; the run's texts are not shown
        end.Closing = true;
        return end;
    }
    auto appendToLog = [this](const char* text) {
        view_.MoveCaretToEnd();
        view_.InsertAtCaret(text + controls_.EndTextSuffix);
    };
    ShowStop(false, false);
    switch (end.Result.Outcome) {
        case SolveOutcome::Converged:
        case SolveOutcome::Concentric:
            appendToLog(kLocatedText);
            break;
        case SolveOutcome::Stopped:
            appendToLog(kAbortedText);
            // A Clear Display during the stop has already ended the chance to resume.
            if (!clearedWhileStopping_) ShowStop(true, true);
            break;
        case SolveOutcome::NotConverged:
            appendToLog(kNotConvergedText);
            break;
        case SolveOutcome::NothingToAnalyse:
            ShowRefusal(window_, end.Result);
            break;
        case SolveOutcome::Failed:
            appendToLog(kFailedText);
            ShowRefusal(window_, end.Result);
            break;
    }
    return end;
}

bool SolverRun::QueryClose() {
    if (!active_) return false;
    // While the question is on its way or open, or a confirmed close waits for the run, another close
    // (the window manager's, Escape, the close box) does nothing.
    if (closePending_ || questionPending_) return true;
    if (stopRequested_) {  // the stop is already on its way: no question
        ConfirmClose();
        return true;
    }
    // The question is asked from the event loop once this close has been refused, never inside it: the
    // toolkit takes any close that arrives during a close in progress as done, and would take the window
    // off the screen behind the question while the run went on.
    questionPending_ = true;
    QMetaObject::invokeMethod(window_, [this] { AskToClose(); }, Qt::QueuedConnection);
    return true;
}

void SolverRun::AskToClose() {
    // Yes ends the run's work, so No is the default: an Enter meant for the window keeps the run.
    const bool yes = !active_ || ConfirmDestructive(window_, QString::fromLatin1(kRunActiveQuestion),
                                                    MsgIcon::Critical, ProgramTitle());
    questionPending_ = false;
    if (!yes) return;  // No keeps the window, also should the run have returned while the question was open
    if (active_) ConfirmClose();
    else if (window_->isVisible()) window_->close();  // nothing runs now: the close the user asked for
}

void SolverRun::ConfirmClose() {
    // The run ends at its next step; the window closes once it has returned.
    solver_.StopFlag = true;
    closePending_ = true;
}

}  // namespace orv::platform
