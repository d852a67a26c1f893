/*
 * Times and logs a solver run. It provides a whole-second steady clock, text formats for elapsed
 * time and coordinates, and IterationLog, which appends one entry per trial center to a LogView.
 * RunStarted must come first in each run, because ShowIteration measures both the elapsed time and
 * the ten-second clearing from the times it sets.
 */
#include "core/weld/IterationLog.h"

#include <chrono>
#include <cmath>
#include <cstdlib>

#include "core/shared/NumberText.h"

namespace orv {

long long SteadyLogClock::NowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(steady_clock::now().time_since_epoch()).count();
}

namespace {

std::string Trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

}  // namespace

// Example for 3725: hours are 1. The 62 whole minutes divided by 60 give 1.0333, whose fraction
// times 60 is 2. The fraction of 62.083 times 60 is 5.
std::string FormatElapsed(double t) {
    const double hours = std::floor(t / 3600.0);
    const double q = t / 60.0;
    const double minutesQ = std::floor(q) / 60.0;
    const double minutes = (minutesQ - std::floor(minutesQ)) * 60.0;  // the pattern rounds them
    const double seconds = (q - std::floor(q)) * 60.0;
    return FormatNumber(hours, "00") + "h:" + FormatNumber(minutes, "00") + "m:" + FormatNumber(seconds, "00") + "s ";
}

std::string FormatLogCoordinate(double value) {
    // The minus sign of a negative value stands where the blank of a positive one does.
    return (value < 0.0 ? "" : " ") + FormatNumber(value == 0.0 ? 0.0 : value, "0.000000000");
}

IterationLog::IterationLog(LogClock& clock, LogView& view) : clock_(clock), view_(view) {}

void IterationLog::RunStarted() {
    // Both marks start together, so the first clearing comes ten seconds into the run.
    StartTime = LastClearTime = clock_.NowSeconds();
    ClearCount = 0;
    ElapsedSeconds = 0.0;
}

void IterationLog::ShowIteration(double /*angleDeg*/, double x, double y, double scale, bool showCoords) {
    const long long now = clock_.NowSeconds();
    ElapsedSeconds = static_cast<double>(std::llabs(now - StartTime));
    // The whole text is replaced by the notice, and the count tells how many times this run has
    // cleared it.
    if (std::llabs(now - LastClearTime) >= 10) {
        ++ClearCount;
        LastClearTime = now;
        view_.SetText("**Previous Iteration DELETED...[" + std::to_string(ClearCount) + "]" + LogLineBreak +
                      "[Iteration Display is cleared every" + LogLineBreak + "10" +
                      " sec to maintain iteration speed]");
    }
    // The entry goes at the end even if the caret was moved inside the box.
    view_.MoveCaretToEnd();
    std::string entry;
    // Only blanks are trimmed. A blank line separates entries, except before the first one in an
    // empty or all-blank box; the clearing notice counts as text.
    if (!Trimmed(view_.Text()).empty()) entry += std::string(LogLineBreak) + LogLineBreak;
    entry += std::string("Iterating Instantaneous Center:") + LogLineBreak;
    if (showCoords) {
        entry += " : xRo  = " + FormatLogCoordinate(x / scale) + LogLineBreak;
        // No line break after yRo: the next entry brings its own.
        entry += " : yRo  = " + FormatLogCoordinate(y / scale);
    } else {
        entry += std::string(" : xRo  = [Calculation skipped]") + LogLineBreak + " : yRo  = [Calculation skipped]";
    }
    view_.InsertAtCaret(entry);
    view_.SetElapsedCaption("Iteration Elapsed Time  \xC2\xBB   " + FormatElapsed(ElapsedSeconds));
}

}  // namespace orv
