#pragma once
// What the windows that run the weld solver (the capacity window and the weld coefficient window)
// share: the captions of the Stop button, the texts appended to the log when a run ends, the log box
// itself, the messages for a group the solver refuses, and the run itself with its Start, Stop/Resume
// and Clear Display buttons (SolverRun).
#include <functional>
#include <string>
#include <vector>

#include "core/weld/IterationLog.h"
#include "core/weld/WeldSolver.h"
#include "platform/LogView.h"
#include "platform/YieldHook.h"

class QLabel;
class QPushButton;
class QTextEdit;
class QWidget;

namespace orv::platform {

inline constexpr const char* kStopCaption = "Stop Iteration";
inline constexpr const char* kResumeCaption = "Resume Iteration";

// Texts appended to the log when a run ends; the pairs of carriage returns stand alone.
inline constexpr const char* kLocatedText =
    "\r\r ** Instantaneous Center LOCATED !\r\r Reference: AISC Steel Construction\r\n"
    "            Manual, 13th Edition";
inline constexpr const char* kAbortedText =
    "\r\r ** Iteration ABORTED !\r\r Reference: AISC Construction Manual\r\n            13th Edition";
inline constexpr const char* kNotConvergedText =
    "\r\r ** Iteration did NOT CONVERGE !\r\r Reference: AISC Construction Manual\r\n            13th Edition";
inline constexpr const char* kFailedText = "\r\r ** Iteration FAILED !";

inline constexpr const char* kNothingToAnalyseMessage = "No weld segment is long enough to analyse.";
inline constexpr const char* kTooLargeMessage = "The weld group is too large to analyse at this strip length.";
inline constexpr const char* kEccentricityTooLargeMessage = "The eccentricity is too large to analyse.";

inline constexpr const char* kRunActiveQuestion = "Iteration is Active. Do you wish to Terminate the process? ";

// The read-only, unwrapped log box of a run (object name "IterationDisplayBox").
QTextEdit* MakeIterationDisplay(QWidget* parent);

// Tells the user why the solver refused the group, for the outcomes that have a reason to give (no
// segment long enough, too many strips, an eccentricity beyond use); nothing for the others.
void ShowRefusal(QWidget* parent, const SolveResult& result);

// The controls of a window that SolverRun works.
struct SolverRunControls {
    QPushButton* Start = nullptr;
    QPushButton* Stop = nullptr;   // "Stop Iteration" / "Resume Iteration"
    QPushButton* Clear = nullptr;  // "Clear Display"
    QTextEdit* LogBox = nullptr;
    QLabel* Elapsed = nullptr;
    // Inputs a run must not see change, locked from its start until it has returned (Start and Clear
    // are locked anyway); and those of them that a stop request opens again.
    std::vector<QWidget*> LockedDuringRun;
    std::vector<QWidget*> OpenedByStop;
    // Appended after each end-of-run text (a window may close the text's line).
    std::string EndTextSuffix;
};

// What a run ended with.
struct SolverRunEnd {
    SolveResult Result;   // Result.Outcome is the run's outcome
    double Value = 0.0;   // what the solve returned; 0 when it was not finite or the solve threw
    bool Closing = false; // a close waits for this run: the window shows nothing of it
};

// One solver run at a time in a window, on the GUI thread. The run executes inside the Start (or
// Resume) click and yields to the event loop through a throttled hook, so Stop, Clear Display and
// the close box act while it runs. It keeps the run-active state (no second run while one is on
// the stack), offers Resume only once a stopped run has returned, takes the outcome from what the
// solver returned (never from the stop flag), and carries out a close asked for during the run
// once the run has returned. The window keeps what is its own: checking its inputs, calling its
// solver and showing the value.
class SolverRun {
public:
    // The window is the parent of the question asked on closing and is closed once a confirmed close's
    // run has returned.
    SolverRun(QWidget* window, WeldSolverState& solver, SolverRunControls controls);

    // True from the start of a run until the solver has returned.
    bool Active() const { return active_; }
    // The outcome of the last run that returned.
    SolveOutcome LastOutcome() const { return lastOutcome_; }
    // The event-loop hook the solver yields through (tests set its interval to 0).
    ThrottledYield& Yield() { return yield_; }

    // The Start click: unless a run is active, settle (an open edit committed, for instance), then
    // run with the inputs locked and the Stop button offering Stop. The run calls Solve when its
    // inputs are usable.
    void Start(const std::function<void()>& run, const std::function<void()>& settle = {});
    // The Stop button's click. With "Stop Iteration" during a run: the solver is asked to stop and the
    // caption becomes "Resume Iteration", disabled until the stopping run has returned. With "Resume
    // Iteration" and no run active: settle (which may end the chance to resume), then, while Resume
    // is still offered, run again from the centre the stop saved.
    void StopClicked(const std::function<void()>& run, const std::function<void()>& settle = {});
    // The Clear Display click: the log emptied and the chance to resume ended, also for a stopping
    // run that has not yet returned.
    void Clear();
    // When no run is active: Stop disabled with its "Stop Iteration" caption and Start enabled, so a
    // stopped run can no longer be resumed. False (nothing done) while a run is active.
    bool EndResumable();
    // The state of a window just shown: EndResumable and the log emptied. False while a run is active.
    bool Reset();

    // Runs the solve with the run-active state, the stop flag lowered, the log and elapsed time emptied
    // and the window's events running through the yield hook; an exception or a value that is not
    // finite ends the run as failed with the value 0. Afterwards, unless a close waits: the Stop
    // button, the end-of-run text in the log, Resume for a stopped run that was not cleared meanwhile,
    // and the refusal message (ShowRefusal). The window then shows the value.
    SolverRunEnd Solve(int displayTarget, const std::function<double(const SolverHooks&, SolveResult&)>& solve);

    // The close asked for by any means: true when it is to be cancelled. During a run the close is
    // refused and the question asked just after, from the event loop: Yes then closes the window once
    // the run has returned (a close after a stop request does so without asking), No keeps it.
    bool QueryClose();

private:
    void Launch(bool resume, const std::function<void()>& run);
    void RequestStop();
    void AskToClose();
    void ConfirmClose();
    void ShowStop(bool resume, bool enabled);
    void SetLocked(bool locked);

    QWidget* window_;
    WeldSolverState& solver_;
    SolverRunControls controls_;
    LogView view_;
    SteadyLogClock clock_;
    IterationLog log_;
    ThrottledYield yield_;

    bool active_ = false;
    bool showsResume_ = false;       // the Stop button's caption is "Resume Iteration"
    bool resumeOffered_ = false;     // ... and the button is enabled
    bool stopRequested_ = false;     // Stop clicked during the active run
    bool clearedWhileStopping_ = false;
    bool closePending_ = false;      // a confirmed close waits for the active run to return
    bool questionPending_ = false;   // the question on closing is on its way or open
    SolveOutcome lastOutcome_ = SolveOutcome::Failed;
};

}  // namespace orv::platform
