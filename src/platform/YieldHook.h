#pragma once
// The yield callback a window hands to a long-running solver on the GUI thread. Calling it is
// cheap; it lets the event loop run (a real processEvents) at most once per interval, so the
// Stop button and repaints work while the solver keeps its speed.
#include <chrono>
#include <functional>

namespace orv::platform {

inline constexpr std::chrono::milliseconds kDefaultYieldInterval{20};

class ThrottledYield {
public:
    explicit ThrottledYield(std::chrono::milliseconds interval = kDefaultYieldInterval);

    // Runs pending events when the interval has passed since the last run (or since Restart).
    void operator()();
    // Starts the interval afresh (call at the start of a run).
    void Restart();

    // 0 lets events run at every call (tests use it to act between two solver steps).
    void SetInterval(std::chrono::milliseconds interval);
    std::chrono::milliseconds Interval() const { return interval_; }

    // How many times the event loop actually ran.
    long long EventLoopRuns() const { return runs_; }

    // A callback bound to this object, for a solver's hooks; the object must outlive it.
    std::function<void()> AsCallback() { return [this] { (*this)(); }; }

private:
    using Clock = std::chrono::steady_clock;
    std::chrono::milliseconds interval_;
    Clock::time_point last_;
    long long runs_ = 0;
};

}  // namespace orv::platform
