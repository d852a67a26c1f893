#include "platform/YieldHook.h"

#include <QCoreApplication>

namespace orv::platform {

ThrottledYield::ThrottledYield(std::chrono::milliseconds interval)
    : interval_(interval), last_(Clock::now()) {}

void ThrottledYield::Restart() {
    last_ = Clock::now();
}

void ThrottledYield::SetInterval(std::chrono::milliseconds interval) { interval_ = interval; }

void ThrottledYield::operator()() {
    if (interval_.count() > 0) {
        // Solvers call once per iteration, so reading the clock each time costs next to nothing.
        const auto now = Clock::now();
        if (now - last_ < interval_) return;
    }
    ++runs_;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    last_ = Clock::now();
}

}  // namespace orv::platform
