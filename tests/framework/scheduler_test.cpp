// Timers: the manual clock the tests drive and the real one on Qt's loop.
#include <gtest/gtest.h>

#include <QTest>

#include <qcoro/qcorotask.h>

#include "support/run_task.h"

#include <string>
#include <vector>

#include "time/scheduler.h"

namespace stocura {
namespace {

using namespace std::chrono_literals;

TEST(ManualScheduler, CallbackRunsOnceWhenItsTimeHasCome) {
    ManualScheduler clock;
    int runs = 0;
    // Nothing runs before the clock reaches 100ms: at 99ms the handle is still active, and one
    // more millisecond runs the callback once.
    auto handle = clock.after(100ms, [&] { ++runs; });
    clock.advance(99ms);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(handle.active());
    clock.advance(1ms);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(handle.active());
    clock.advance(1000ms);
    EXPECT_EQ(runs, 1);
    // The clock is the sum of every advance: 99 + 1 + 1000 = 1100ms.
    EXPECT_EQ(clock.now(), 1100ms);
}

TEST(ManualScheduler, DueCallbacksRunInOrderOfDueTimeThenOfScheduling) {
    ManualScheduler clock;
    std::string order;
    // Each handle is kept in a variable until the advance, because destroying a handle cancels its
    // timer, as the table test further down shows.
    auto c = clock.after(30ms, [&] { order += 'c'; });
    auto a = clock.after(10ms, [&] { order += 'a'; });
    auto b1 = clock.after(20ms, [&] { order += 'b'; });
    auto b2 = clock.after(20ms, [&] { order += 'B'; });
    auto zero = clock.after(0ms, [&] { order += '0'; });
    clock.advance(30ms);
    // 0ms runs first, then 10ms, then the two 20ms callbacks in the order they were scheduled (b
    // before B), then 30ms.
    EXPECT_EQ(order, "0abBc");
}

TEST(ManualScheduler, CallbackSeesTheClockAtItsDueTime) {
    ManualScheduler clock;
    std::vector<Millis> seen;
    // A single 100ms advance still lets each callback see its own due time, 10 and 25, so the
    // clock steps to each due time before running it.
    auto a = clock.after(10ms, [&] { seen.push_back(clock.now()); });
    auto b = clock.after(25ms, [&] { seen.push_back(clock.now()); });
    clock.advance(100ms);
    EXPECT_EQ(seen, (std::vector<Millis>{10ms, 25ms}));
}

TEST(ManualScheduler, CallbacksScheduledWhileAdvancingRunWhenTheyFallDue) {
    ManualScheduler clock;
    std::vector<Millis> seen;
    TimerHandle inner;
    // The inner timer is set at 10ms for 15ms, so it is due at 25ms. Advancing to 20ms is not
    // enough; 5 more reaches it.
    auto outer = clock.after(10ms, [&] { inner = clock.after(15ms, [&] { seen.push_back(clock.now()); }); });
    clock.advance(20ms);
    EXPECT_TRUE(seen.empty());
    clock.advance(5ms);
    EXPECT_EQ(seen, std::vector<Millis>{25ms});
}

// Each case treats a fresh handle: kept runs, cancelled does not, replaced by an empty handle
// (destroying the old one) does not, and detached then dropped still runs. In every case nothing
// may stay pending afterwards.
TEST(ManualScheduler, CancelledDestroyedAndDetachedHandles) {
    struct Case {
        const char* name;
        void (*treat)(TimerHandle&);
        bool runs;
    };
    const Case cases[] = {
        {"kept", [](TimerHandle&) {}, true},
        {"cancelled", [](TimerHandle& h) { h.cancel(); }, false},
        {"destroyed", [](TimerHandle& h) { h = TimerHandle(); }, false},
        {"detached then dropped",
         [](TimerHandle& h) {
             h.detach();
             h = TimerHandle();
         },
         true},
    };
    for (const auto& c : cases) {
        ManualScheduler clock;
        bool ran = false;
        auto handle = clock.after(5ms, [&] { ran = true; });
        c.treat(handle);
        clock.advance(5ms);
        EXPECT_EQ(ran, c.runs) << c.name;
        EXPECT_EQ(clock.pendingCount(), 0u) << c.name;
    }
}

TEST(ManualScheduler, CancellingAfterTheRunIsHarmless) {
    ManualScheduler clock;
    int runs = 0;
    auto handle = clock.after(1ms, [&] { ++runs; });
    clock.advance(1ms);
    // The timer has already fired, so cancel must change nothing and the count stays 1.
    handle.cancel();
    EXPECT_EQ(runs, 1);
}

TEST(ManualScheduler, RepeatingTimerRunsEveryPeriodUntilCancelled) {
    ManualScheduler clock;
    std::vector<Millis> runs;
    // The first run comes one full period after scheduling. 4999ms gives nothing, and the next
    // 10001ms brings the clock to 15000 for runs at 5000, 10000 and 15000.
    auto handle = clock.every(5000ms, [&] { runs.push_back(clock.now()); });
    clock.advance(4999ms);
    EXPECT_TRUE(runs.empty());
    clock.advance(10001ms);
    EXPECT_EQ(runs, (std::vector<Millis>{5000ms, 10000ms, 15000ms}));
    EXPECT_TRUE(handle.active());
    handle.cancel();
    EXPECT_FALSE(handle.active());
    clock.advance(60000ms);
    EXPECT_EQ(runs.size(), 3u);
    // Cancelling removes the repeating entry, so a long advance adds no runs and leaves nothing
    // pending.
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST(ManualScheduler, RepeatingTimerStopsWhenItsHandleIsDestroyed) {
    ManualScheduler clock;
    int runs = 0;
    {
        // The handle dies at the end of this block after one run at 10ms, which stops the repeats.
        auto handle = clock.every(10ms, [&] { ++runs; });
        clock.advance(10ms);
    }
    clock.advance(100ms);
    EXPECT_EQ(runs, 1);
}

TEST(ManualScheduler, DetachedRepeatingTimerKeepsRunning) {
    ManualScheduler clock;
    int runs = 0;
    // detach is called on the temporary, so the timer keeps running without a handle: 50ms over a
    // 10ms period gives 5 runs.
    clock.every(10ms, [&] { ++runs; }).detach();
    clock.advance(50ms);
    EXPECT_EQ(runs, 5);
}

TEST(ManualScheduler, RepeatingTimerCancelledFromItsOwnCallbackRunsNoMore) {
    ManualScheduler clock;
    int runs = 0;
    TimerHandle handle;
    handle = clock.every(10ms, [&] {
        // Cancelling from inside the second run must stop the repeats; without it 100ms would give
        // 10 runs.
        if (++runs == 2) handle.cancel();
    });
    clock.advance(100ms);
    EXPECT_EQ(runs, 2);
}

TEST(ManualScheduler, ZeroPeriodDoesNotSpinForever) {
    ManualScheduler clock;
    int runs = 0;
    // With a 0ms period the test expects 3 runs over 3ms: one per millisecond step, not endless
    // runs at the same instant.
    auto handle = clock.every(0ms, [&] { ++runs; });
    clock.advance(3ms);
    EXPECT_EQ(runs, 3);
}

QCoro::Task<> sleepThenMark(Scheduler& clock, Millis delay, std::vector<Millis>& marks) {
    co_await clock.sleep(delay);
    marks.push_back(clock.now());
}

TEST(ManualScheduler, SleepResumesTheCoroutineWhenTimeHasPassed) {
    ManualScheduler clock;
    std::vector<Millis> marks;
    auto task = sleepThenMark(clock, 500ms, marks);
    clock.advance(499ms);
    EXPECT_TRUE(marks.empty());
    clock.advance(1ms);
    EXPECT_EQ(marks, std::vector<Millis>{500ms});
    // The coroutine finished right after resuming, so its task is ready.
    EXPECT_TRUE(task.isReady());
}

// The real scheduler runs on the event loop: nothing runs synchronously, and
// the tests wait for an outcome, never for a fixed time.
TEST(QtScheduler, ZeroDelayRunsOnTheNextTurnOfTheLoop) {
    QtScheduler clock;
    bool ran = false;
    // Even a 0ms timer must not run synchronously. qWaitFor spins the event loop for up to 5000ms
    // until the flag is set.
    auto handle = clock.after(0ms, [&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 5000));
    EXPECT_FALSE(handle.active());
}

TEST(QtScheduler, CallbacksRunInOrderOfDueTime) {
    QtScheduler clock;
    std::string order;
    // The 30ms timer is scheduled first but must run after the 0ms one.
    auto late = clock.after(30ms, [&] { order += 'b'; });
    auto early = clock.after(0ms, [&] { order += 'a'; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return order.size() == 2; }, 5000));
    EXPECT_EQ(order, "ab");
}

TEST(QtScheduler, CancelledAndDroppedHandlesDoNotRunDetachedOnesDo) {
    QtScheduler clock;
    bool cancelledRan = false, droppedRan = false, detachedRan = false, marker = false;
    auto cancelled = clock.after(0ms, [&] { cancelledRan = true; });
    cancelled.cancel();
    {
        auto dropped = clock.after(0ms, [&] { droppedRan = true; });
    }
    clock.after(0ms, [&] { detachedRan = true; }).detach();
    // Once this 20ms marker has run, all the 0ms timers have had their turn, so the flags can be
    // checked.
    auto last = clock.after(20ms, [&] { marker = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return marker; }, 5000));
    EXPECT_FALSE(cancelledRan);
    EXPECT_FALSE(droppedRan);
    EXPECT_TRUE(detachedRan);
}

TEST(QtScheduler, RepeatingTimerRunsUntilCancelled) {
    QtScheduler clock;
    int runs = 0;
    auto handle = clock.every(1ms, [&] { ++runs; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs >= 3; }, 5000));
    handle.cancel();
    // Snapshot of the count at cancel. The 20ms wait that follows must add no runs.
    const int atCancel = runs;
    bool marker = false;
    auto last = clock.after(20ms, [&] { marker = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return marker; }, 5000));
    EXPECT_EQ(runs, atCancel);
}

TEST(QtScheduler, HandleOutlivingTheSchedulerIsHarmless) {
    TimerHandle handle;
    {
        QtScheduler clock;
        // The handle outlives its scheduler; cancelling it afterwards must do nothing harmful.
        handle = clock.after(10ms, [] {});
    }
    handle.cancel();
    SUCCEED();
}

TEST(QtScheduler, SchedulerGoingFirstTakesItsArmedTimersWithIt) {
    TimerHandle repeating;
    TimerHandle single;
    int runs = 0;
    {
        QtScheduler clock;
        repeating = clock.every(1ms, [&] { ++runs; });
        single = clock.after(1ms, [&] { ++runs; });
    }
    repeating.cancel();
    single.cancel();
    // Gives any leftover timer event a turn on the loop. Zero runs shows that destroying the
    // scheduler stopped both timers.
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0);
}

TEST(ManualScheduler, SchedulerGoingFirstLeavesHandlesHarmless) {
    TimerHandle repeating;
    {
        ManualScheduler clock;
        repeating = clock.every(1ms, [] {});
        // Runs three times before the scheduler is destroyed. Afterwards the handle must cancel
        // harmlessly and report inactive.
        clock.advance(3ms);
    }
    repeating.cancel();
    EXPECT_FALSE(repeating.active());
}

TEST(QtScheduler, SleepResumesTheCoroutine) {
    QtScheduler clock;
    std::vector<Millis> marks;
    auto task = sleepThenMark(clock, 5ms, marks);
    EXPECT_TRUE(marks.empty());
    testing::runTask(std::move(task));
    ASSERT_EQ(marks.size(), 1u);
    // At least 5ms rather than exactly 5ms, because a real timer can fire later than its delay.
    EXPECT_GE(marks[0], 5ms);
}

}  // namespace
}  // namespace stocura
