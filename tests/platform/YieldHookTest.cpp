/*
 * Tests ThrottledYield. Each call runs queued Qt events only once its interval has passed since
 * construction, the last run or Restart, and counts each run in EventLoopRuns. The callable from
 * AsCallback drives the same count.
 */
#include <QTimer>

#include <thread>

#include "platform/YieldHook.h"
#include "support/WidgetTest.h"

namespace orv::platform {
namespace {

using namespace std::chrono_literals;

class YieldHookTest : public test::WidgetTest {};

TEST_F(YieldHookTest, ZeroIntervalRunsEventsAtEveryCall) {
    ThrottledYield yield(0ms);
    int fired = 0;
    // A zero-delay timer queues an event that only an event-loop run can fire, so fired shows
    // whether yield ran events.
    QTimer::singleShot(0, [&] { ++fired; });
    yield();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(yield.EventLoopRuns(), 1);
    yield();
    EXPECT_EQ(yield.EventLoopRuns(), 2);
}

TEST_F(YieldHookTest, RunsEventsAtMostOncePerInterval) {
    ThrottledYield yield(200ms);
    int fired = 0;
    QTimer::singleShot(0, [&] { ++fired; });
    for (int i = 0; i < 100000; ++i) yield();  // far quicker than 200 ms
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(yield.EventLoopRuns(), 0);
    std::this_thread::sleep_for(210ms);
    yield();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(yield.EventLoopRuns(), 1);
}

TEST_F(YieldHookTest, CallbackDrivesTheSameHookAndRestartDelays) {
    ThrottledYield yield(50ms);
    std::this_thread::sleep_for(60ms);
    // Without Restart the 60 ms sleep already exceeds the 50 ms interval, so the first cb() would
    // run events.
    yield.Restart();
    auto cb = yield.AsCallback();
    for (int i = 0; i < 1000; ++i) cb();
    EXPECT_EQ(yield.EventLoopRuns(), 0);
    std::this_thread::sleep_for(60ms);
    cb();
    cb();
    EXPECT_EQ(yield.EventLoopRuns(), 1);
}

}  // namespace
}  // namespace orv::platform
