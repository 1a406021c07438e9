// Work nobody awaits: its failures reach the uncaught-error handler; screens
// find out after a wait whether they are still shown.
#include <gtest/gtest.h>

#include <QWidget>

#include <stdexcept>

#include "async/detached.h"
#include "time/scheduler.h"

namespace stocura {
namespace {

using namespace std::chrono_literals;

struct Reported {
    int count = 0;
    QString text;
    QString context;
};

class DetachedTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler records how many failures arrived, their description and the context label,
        // so each test can check what runDetached reported.
        setUncaughtErrorHandler([this](std::exception_ptr e, const QString& where) {
            ++reported.count;
            reported.text = describeException(e);
            reported.context = where;
        });
    }
    // Clearing the handler stops a later test from writing into this fixture after it is
    // destroyed.
    void TearDown() override { setUncaughtErrorHandler(nullptr); }
    Reported reported;
};

// Throws before the first suspension, so the failure happens inside the runDetached call itself
// and must be reported synchronously.
QCoro::Task<> failAtOnce() {
    throw std::runtime_error("at once");
    co_return;
}

QCoro::Task<> failAfterWaiting(Scheduler& clock) {
    co_await clock.sleep(10ms);
    throw std::runtime_error("after waiting");
}

QCoro::Task<> succeedAfterWaiting(Scheduler& clock, bool& done) {
    co_await clock.sleep(10ms);
    done = true;
}

TEST_F(DetachedTest, FailureBeforeTheFirstWaitReachesTheHandler) {
    runDetached(failAtOnce(), QStringLiteral("start"));
    EXPECT_EQ(reported.count, 1);
    EXPECT_EQ(reported.text, QStringLiteral("at once"));
    EXPECT_EQ(reported.context, QStringLiteral("start"));
}

TEST_F(DetachedTest, FailureAfterAWaitReachesTheHandlerWhenItHappens) {
    ManualScheduler clock;
    runDetached(failAfterWaiting(clock), QStringLiteral("later"));
    // The failure lies behind a 10ms sleep, so nothing is reported until the manual clock is
    // advanced past it.
    EXPECT_EQ(reported.count, 0);
    clock.advance(10ms);
    EXPECT_EQ(reported.count, 1);
    EXPECT_EQ(reported.text, QStringLiteral("after waiting"));
}

TEST_F(DetachedTest, SuccessReportsNothing) {
    ManualScheduler clock;
    bool done = false;
    // No context label is passed here, so the default is used; a success must leave the handler
    // untouched.
    runDetached(succeedAfterWaiting(clock, done));
    clock.advance(10ms);
    EXPECT_TRUE(done);
    EXPECT_EQ(reported.count, 0);
}

TEST_F(DetachedTest, NonStandardExceptionsAreReportedToo) {
    runDetached([]() -> QCoro::Task<> {
        // Throws an int, not a std::exception, so describeException can only produce the generic
        // "unknown error" text.
        throw 42;
        co_return;
    }());
    EXPECT_EQ(reported.count, 1);
    EXPECT_EQ(reported.text, QStringLiteral("unknown error"));
}

TEST(StillShown, TurnsFalseOnceTheScreenIsGone) {
    auto* page = new QWidget();
    // The guard tracks the widget. After delete it tests false and get() returns nullptr, instead
    // of handing back a dangling pointer.
    StillShown<QWidget> guard(page);
    EXPECT_TRUE(guard);
    EXPECT_EQ(guard.get(), page);
    delete page;
    EXPECT_FALSE(guard);
    EXPECT_EQ(guard.get(), nullptr);
}

QCoro::Task<> pageWork(Scheduler& clock, QWidget* page, bool& touched) {
    StillShown<QWidget> shown(page);
    co_await clock.sleep(100ms);
    // The page may have been deleted during the sleep, so the guard is checked after the await and
    // before any use of the page.
    if (!shown) co_return;
    shown.get()->setWindowTitle(QStringLiteral("done"));
    touched = true;
}

TEST(StillShown, CoroutineLeavesAClosedPageAlone) {
    ManualScheduler clock;
    auto* page = new QWidget();
    bool touched = false;
    runDetached(pageWork(clock, page, touched));
    delete page;
    clock.advance(100ms);  // would be a use-after-free without the guard
    EXPECT_FALSE(touched);
}

}  // namespace
}  // namespace stocura
