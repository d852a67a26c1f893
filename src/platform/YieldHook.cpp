#include "platform/YieldHook.h"

#include <QCoreApplication>

namespace orv::platform {

namespace {
// The clock is read only every few calls: a solver may call per element, and reading the clock
// costs more than an element's arithmetic.
constexpr unsigned kClockStride = 8;
}  // namespace

ThrottledYield::ThrottledYield(std::chrono::milliseconds interval)
    : interval_(interval), last_(Clock::now()) {}

void ThrottledYield::Restart() {
    last_ = Clock::now();
    calls_ = 0;
}

void ThrottledYield::SetInterval(std::chrono::milliseconds interval) { interval_ = interval; }

void ThrottledYield::operator()() {
    if (interval_.count() > 0) {
        if (++calls_ % kClockStride != 0) return;
        const auto now = Clock::now();
        if (now - last_ < interval_) return;
    }
    ++runs_;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    last_ = Clock::now();
}

}  // namespace orv::platform
