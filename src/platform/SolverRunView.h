#pragma once
// What the windows that run the weld solver (the capacity window and the weld coefficient window)
// share: the captions of the Stop button, the texts appended to the log when a run ends, the log box
// itself, and the messages for a group the solver refuses.
#include "core/weld/WeldSolver.h"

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

// The read-only, unwrapped log box of a run (object name "IterationDisplayBox").
QTextEdit* MakeIterationDisplay(QWidget* parent);

// Tells the user why the solver refused the group, for the outcomes that have a reason to give (no
// segment long enough, too many strips, an eccentricity beyond use); nothing for the others.
void ShowRefusal(QWidget* parent, const SolveResult& result);

}  // namespace orv::platform
