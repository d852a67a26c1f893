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
        // Solvers call at every iteration and every few thousand strips within one; reading the clock each time
        // costs next to nothing beside that work.
        const auto now = Clock::now();
        if (now - last_ < interval_) return;
    }
    ++runs_;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    last_ = Clock::now();
}

}  // namespace orv::platform
