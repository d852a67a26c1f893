#pragma once
// Progress log of a solver run: one entry per trial center, written into a text view, with an elapsed-time
// caption and a clearing of the view every ten seconds so that it never grows without bound.

#include <string>

namespace orv {

// Whole seconds of a monotonic clock (a wall-clock change never makes the elapsed time jump).
class LogClock {
public:
    virtual ~LogClock() = default;
    virtual long long NowSeconds() = 0;
};

// The steady clock of the running program.
class SteadyLogClock : public LogClock {
public:
    long long NowSeconds() override;
};

// What the log needs of its window: the log box (whole text, caret to the end, insert at the caret) and the
// elapsed-time label.
class LogView {
public:
    virtual ~LogView() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void MoveCaretToEnd() = 0;
    virtual void InsertAtCaret(const std::string& text) = 0;
    virtual void SetElapsedCaption(const std::string& caption) = 0;
};

// The solver's side of the log: told when a run starts and of every trial center it reports.
// x and y are relative to the group's centroid, in the input's orientation; the log divides them by scale.
class IterationSink {
public:
    virtual ~IterationSink() = default;
    virtual void RunStarted() = 0;
    virtual void ShowIteration(double angleDeg, double x, double y, double scale, bool showCoords) = 0;
};

inline constexpr const char* LogLineBreak = "\r\n";

// Hours, minutes and seconds: "01h:02m:05s " for 3725 (note the trailing blank).
std::string FormatElapsed(double seconds);

// A logged coordinate: pattern "0.000000000", a leading blank in place of the sign when not negative.
std::string FormatLogCoordinate(double value);

class IterationLog : public IterationSink {
public:
    IterationLog(LogClock& clock, LogView& view);

    void RunStarted() override;
    void ShowIteration(double angleDeg, double x, double y, double scale, bool showCoords) override;

    // The log's clock and count of the current run.
    long long StartTime = 0;
    long long LastClearTime = 0;
    long long ClearCount = 0;
    double ElapsedSeconds = 0.0;

private:
    LogClock& clock_;
    LogView& view_;
};

}  // namespace orv
