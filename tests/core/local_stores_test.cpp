// First-run flag, demo flag, the identity object and the time-zone cache.
#include <gtest/gtest.h>

#include "core/demo/demo_mode_notifier.h"
#include "core/service/firebase_auth_service.h"
#include "core/service/shared_prefs_service.h"
#include "core/service/time_zone_service.h"
#include "plugins/identity.h"
#include "support/app_test_environment.h"
#include "support/log_capture.h"
#include "support/qt_printers.h"
#include "support/run_task.h"

namespace stocura {
namespace {

using testing::AppTestEnvironment;
using testing::LogCapture;

using testing::runTask;

// Six non-empty values, enough for initializeApp to start the identity client.
plugins::IdentityOptions validOptions() {
    return {QStringLiteral("key"),     QStringLiteral("1:2:web:3"), QStringLiteral("42"),
            QStringLiteral("project"), QStringLiteral("p.example"), QStringLiteral("p.bucket")};
}

TEST(SharedPrefsService, FirstRunFlagIsFalseOnAFreshStoreAndTrueOnceSet) {
    AppTestEnvironment env;
    auto prefs = env.container().read(sharedPrefsProvider);
    EXPECT_FALSE(runTask(prefs->hasSeenOnboarding()));
    runTask(prefs->setOnboardingSeen());
    EXPECT_TRUE(runTask(prefs->hasSeenOnboarding()));
    // The flag is stored under "hasSeenOnboarding" as the boolean true.
    EXPECT_EQ(env.preferences->values.value(QStringLiteral("hasSeenOnboarding")), QVariant(true));
}

TEST(SharedPrefsService, StoreFailuresReachTheCaller) {
    AppTestEnvironment env;
    auto prefs = env.container().read(sharedPrefsProvider);
    // With the store failing, both calls must pass its PreferencesError to the caller.
    env.preferences->fail = true;
    EXPECT_THROW(runTask(prefs->hasSeenOnboarding()), plugins::PreferencesError);
    EXPECT_THROW(runTask(prefs->setOnboardingSeen()), plugins::PreferencesError);
}

TEST(DemoModeNotifier, StartsFalseAndDisableNotifiesNoOne) {
    AppTestEnvironment env;
    auto demo = env.container().read(demoModeProvider);
    EXPECT_FALSE(demo->state());
    int calls = 0;
    // The returned value is kept in a variable so the listener stays alive through the disable
    // call; disabling an already false state must call it zero times.
    auto sub = demo->listen([&](const bool&, const bool&) { ++calls; });
    demo->disable();
    EXPECT_FALSE(demo->state());
    EXPECT_EQ(calls, 0);
}

// Two reads give the same object even though nothing listens in between.
TEST(DemoModeNotifier, LivesForTheWholeRunEvenWithoutListeners) {
    AppTestEnvironment env;
    const DemoModeNotifier* first = env.container().read(demoModeProvider).get();
    EXPECT_EQ(env.container().read(demoModeProvider).get(), first);
}

TEST(FirebaseAuthServiceProvider, FailsOnEveryReadWhenTheIdentityClientDidNotStart) {
    AppTestEnvironment env;
    // Two attempts show that every read fails with the "core/no-app" code, and afterwards the
    // provider does not exist in the container.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            env.container().read(firebaseAuthServiceProvider);
            FAIL() << "expected a failure";
        } catch (const plugins::IdentityError& e) {
            EXPECT_EQ(e.code(), QStringLiteral("core/no-app"));
        }
    }
    EXPECT_FALSE(env.container().exists(firebaseAuthServiceProvider));
}

TEST(FirebaseAuthServiceProvider, SucceedsOnceTheIdentityClientStarted) {
    AppTestEnvironment env;
    // The earlier failure does not stick: once initializeApp has run, reads succeed and return the
    // same instance each time.
    EXPECT_THROW(env.container().read(firebaseAuthServiceProvider), plugins::IdentityError);
    runTask(env.plugins().get<plugins::IdentityCore>()->initializeApp(validOptions()));
    auto first = env.container().read(firebaseAuthServiceProvider);
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(env.container().read(firebaseAuthServiceProvider), first);
}

class TimeZoneServiceTest : public ::testing::Test {
protected:
    AppTestEnvironment env;
};

// Two initialize calls and two resolve calls make exactly one device call; the rest use the cache.
TEST_F(TimeZoneServiceTest, InitializeCachesTheDeviceZoneOnce) {
    env.timeZone->zone = QStringLiteral("Asia/Yangon");
    runTask(TimeZoneService::initialize());
    runTask(TimeZoneService::initialize());
    EXPECT_EQ(TimeZoneService::cached(), QStringLiteral("Asia/Yangon"));
    EXPECT_EQ(runTask(TimeZoneService::resolve()), QStringLiteral("Asia/Yangon"));
    EXPECT_EQ(runTask(TimeZoneService::resolve()), QStringLiteral("Asia/Yangon"));
    EXPECT_EQ(TimeZoneService::cached(), QStringLiteral("Asia/Yangon"));
    EXPECT_EQ(env.timeZone->calls, 1);
}

TEST_F(TimeZoneServiceTest, EmptyAnswerOrFailureLeavesTheCacheEmptyAndIsLogged) {
    struct Case {
        const char* name;
        bool fail;
        QString expectedLog;
    };
    const Case cases[] = {
        {"empty answer", false, QStringLiteral("[TimeZoneService] empty timezone from device")},
        {"failure", true, QStringLiteral("[TimeZoneService] getLocalTimezone error: no zone")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cache is held by static functions, so it is reset before each case to make the case
        // start empty.
        TimeZoneService::resetForTesting();
        env.timeZone->zone = QString();
        env.timeZone->fail = c.fail;
        LogCapture log;
        // Both an empty answer and a failure are logged, and the cache stays empty.
        runTask(TimeZoneService::initialize());  // never fails
        EXPECT_EQ(TimeZoneService::cached(), QString());
        EXPECT_EQ(runTask(TimeZoneService::resolve()), QString());
        EXPECT_TRUE(log.contains(c.expectedLog)) << log.lines().join('\n').toStdString();
    }
}

TEST_F(TimeZoneServiceTest, ResolveAsksAgainUntilTheDeviceAnswers) {
    // The failing initialize makes one device call and the resolve another, giving 2; once the
    // device answers, the first resolve asks a third time and caches, and the second uses the
    // cache.
    env.timeZone->fail = true;
    runTask(TimeZoneService::initialize());
    EXPECT_EQ(runTask(TimeZoneService::resolve()), QString());
    const int callsWhileFailing = env.timeZone->calls;
    EXPECT_EQ(callsWhileFailing, 2);

    env.timeZone->fail = false;
    env.timeZone->zone = QStringLiteral("Europe/Berlin");
    EXPECT_EQ(runTask(TimeZoneService::resolve()), QStringLiteral("Europe/Berlin"));
    EXPECT_EQ(runTask(TimeZoneService::resolve()), QStringLiteral("Europe/Berlin"));
    EXPECT_EQ(env.timeZone->calls, callsWhileFailing + 1);
}

TEST_F(TimeZoneServiceTest, MissingTimeZoneServiceIsToleratedLikeAFailure) {
    // Without the time-zone plugin the step logs under the same getLocalTimezone error prefix as a
    // failure and leaves the cache empty.
    env.plugins().set(plugins::TimeZoneSource::kPluginKey, nullptr);
    LogCapture log;
    runTask(TimeZoneService::initialize());
    EXPECT_EQ(TimeZoneService::cached(), QString());
    EXPECT_TRUE(log.contains(QStringLiteral("[TimeZoneService] getLocalTimezone error: ")));
}

}  // namespace
}  // namespace stocura
