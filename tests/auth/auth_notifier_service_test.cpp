// The sign-in holder over the HTTPS test service: sign-up texts, sign-out
// (answered, refused, silent), account deletion, and the reset of every
// user-scoped holder.
#include "auth/auth_test_support.h"
#include "core/service/http_client/session_expired_presenter.h"
#include "core/session/user_scope.h"
#include "features/audit/provider/results/scan_result_providers.h"
#include "features/auth/provider/auth_providers.h"
#include "features/home/provider/home_providers.h"

using namespace stocura;
using namespace stocura::testing;

namespace {

// Fixture for the sign-in holder tests. It builds on AuthHolderFixture's env, service, ports, page
// and demo members and adds a way to read the holder and to record every error it publishes.
class AuthNotifierOverService : public AuthHolderFixture {
protected:
    // Each call reads authProvider from the container again, so the checks after an action go
    // through the same lookup the action used.
    std::shared_ptr<AuthNotifier> auth() { return env.container().read(authProvider); }
    // Every published error, in order.
    QStringList errorsPublished;
    // Each test keeps the returned Subscription in a local for as long as the action runs, so
    // errors published during the action reach errorsPublished.
    Subscription watchErrors() {
        // Only the next state matters. Every change whose next state carries an error appends that
        // error, so an error published twice shows up twice in the list.
        return auth()->listen([this](const AuthState&, const AuthState& next) {
            if (next.error) errorsPublished << *next.error;
        });
    }
};

// ---- Sign-up ----

struct SignUpCase {
    const char* label;
    // The reply the test service gives to the register POST.
    ScriptedReply reply;
    std::optional<QString> error;  // none: success
};
// Lets gtest print the case's label in failure messages instead of the raw bytes of the struct.
void PrintTo(const SignUpCase& c, std::ostream* os) { *os << c.label; }

// One instance per SignUpCase in the table below.
class SignUpReplies : public AuthNotifierOverService, public ::testing::WithParamInterface<SignUpCase> {};

// A sign-up ends in one of two ways. On failure the error is in the state, published exactly once,
// and nothing navigates. On success one push to the code page carries the e-mail, which the e-mail
// verification holder also keeps.
TEST_P(SignUpReplies, EndWithTheirTextOrTheCodePage) {
    const SignUpCase& c = GetParam();
    // Scripts the register endpoint before the holder sends anything.
    service.on("POST", "/api/auth/register", c.reply);
    const auto sub = watchErrors();
    // runTask returns only after signUp has run to its end. The checks below therefore see the
    // final state, not a loading one.
    runTask(auth()->signUp(page, "Ann", "ann@x.io", "secret-pw", "secret-pw"));
    EXPECT_FALSE(auth()->state().isLoading);
    EXPECT_EQ(auth()->state().error, c.error);
    if (c.error) {
        EXPECT_TRUE(ports.lines().isEmpty());
        // The comparison is with a one-element list, so a second publication of the same error
        // would fail here.
        EXPECT_EQ(errorsPublished, QStringList{*c.error});
    } else {
        // The success path adds exactly this one port line: the push with the e-mail as its
        // argument.
        EXPECT_EQ(ports.lines(), QStringList{"push /otp-verification ann@x.io"});
        EXPECT_EQ(env.container().read(emailVerificationProvider)->state().email, "ann@x.io");
    }
    // Sign-up never stores a token, even when the service accepts it.
    EXPECT_FALSE(storedToken());
}

// The validation case shows how the message is built. The first message of each field is taken in
// the reply's key order and joined with a newline, giving "Email taken\nToo short"; "Too plain" is
// dropped. A null data or an empty field list falls back to the envelope message. The names are
// case0, case1 and so on because gtest names may not hold the labels' spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, SignUpReplies,
    ::testing::Values(
        SignUpCase{"accepted", TestService::json(200, envelopeText("success", "Registered")), std::nullopt},
        SignUpCase{"refused in the envelope", TestService::json(200, envelopeText("error", "Closed")), "Closed"},
        SignUpCase{"validation messages in the reply's key order",
                   TestService::json(422, R"({"response": {"status": "error", "message": "Invalid"},
                       "data": {"errors": {"email": ["Email taken"], "password": ["Too short", "Too plain"]}}})"),
                   "Email taken\nToo short"},
        SignUpCase{"data null gives the envelope message",
                   TestService::json(422, R"({"response": {"status": "error", "message": "Invalid"}, "data": null})"),
                   "Invalid"},
        SignUpCase{"an empty field list gives the envelope message",
                   TestService::json(422, R"({"response": {"status": "error", "message": "Invalid"},
                       "data": {"errors": {"email": []}}})"),
                   "Invalid"},
        SignUpCase{"no errors member",
                   TestService::json(422, R"({"response": {"status": "error", "message": "Invalid"}, "data": {}})"),
                   "An unknown validation error occurred."},
        SignUpCase{"neither data nor response", TestService::json(422, R"({"detail": "x"})"),
                   "Could not process the error response."},
        SignUpCase{"a body that is not an object", TestService::text(500, "down"),
                   "An unexpected error occurred during sign up."},
        SignUpCase{"an unreadable 200", TestService::json(200, R"({"response": {"status": 1}})"),
                   "An unexpected error occurred. Please check your connection."}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// ---- Sign-out ----

enum class LogoutService { answering, refusing, silent };

// One instance per way the logout endpoint behaves: it answers, the connection is refused, or it
// stays silent.
class SignOut : public AuthNotifierOverService, public ::testing::WithParamInterface<LogoutService> {};

// Whatever the service does, logout deletes the token, switches the demo flag off, clears to
// /login with a toast and leaves no error. The token is stored first so its deletion is
// observable.
TEST_P(SignOut, AlwaysEndsSignedOutOnTheSignInPage) {
    storeToken("token-of-a");
    // The gate holds the silent case's reply. The other cases never use it, and it is opened at
    // the end.
    const auto gate = std::make_shared<ReplyGate>();
    switch (GetParam()) {
    case LogoutService::answering:
        service.on("POST", "/api/logout", TestService::json(200, envelopeText("success", "bye")));
        break;
    case LogoutService::refusing:
        // Stopping the service makes the logout request fail to connect.
        service.stop();
        break;
    case LogoutService::silent:
        // The reply stays held, so only the client's time limit can end the wait.
        service.on("POST", "/api/logout", TestService::json(200, envelopeText("success", "bye")).heldBy(gate));
        break;
    }
    bool done = false;
    // The coroutine takes its inputs as parameters, not captures. A lambda's captures live in the
    // temporary lambda object, which dies at the end of this statement, while parameters are
    // copied into the coroutine frame. done becomes true only once logout has returned.
    auto task = [](std::shared_ptr<AuthNotifier> a, bool* flag) -> QCoro::Task<> {
        co_await a->logout();
        *flag = true;
    }(auth(), &done);
    // Nothing has waited on the task yet, so logout must set isLoading before its first
    // suspension.
    EXPECT_TRUE(auth()->state().isLoading);
    if (GetParam() == LogoutService::silent) {
        // The request must have reached the service before time is moved, or the time limit would
        // not be running yet.
        ASSERT_TRUE(service.waitForRequests(1));
        // 9,999 ms is one short of the 10,000 ms the next advance reaches. At this point the
        // logout must still be waiting and the token still stored.
        env.clock().advance(std::chrono::milliseconds(9'999));
        // Lets queued events run, so a give-up that came too early would already have set done.
        QTest::qWait(20);
        EXPECT_FALSE(done) << "gave up before the time limit";
        EXPECT_EQ(storedToken(), QString("token-of-a"));
        // This reaches 10,000 ms, which the test expects to end the wait.
        env.clock().advance(std::chrono::milliseconds(1));
    }
    // Drives the logout to its end in every case, including the timed-out silent one.
    runTask(std::move(task));
    EXPECT_FALSE(storedToken());
    EXPECT_FALSE(demo->state());
    // The order is part of the rule: the stack is cleared to /login first, then the toast is
    // shown.
    EXPECT_EQ(ports.lines(), (QStringList{"clear /login", "toast Logged out successfully"}));
    EXPECT_FALSE(auth()->state().isLoading);
    EXPECT_FALSE(auth()->state().error);
    // Opens the gate after the checks, so the held reply cannot have influenced them.
    gate->release();
}

INSTANTIATE_TEST_SUITE_P(Services, SignOut,
                         ::testing::Values(LogoutService::answering, LogoutService::refusing, LogoutService::silent),
                         [](const auto& info) {
                             // Gives each instance a readable name that matches the enumerator.
                             switch (info.param) {
                             case LogoutService::answering:
                                 return std::string("answering");
                             case LogoutService::refusing:
                                 return std::string("refusing");
                             case LogoutService::silent:
                                 return std::string("silent");
                             }
                             // Reached only for a value outside the three enumerators.
                             return std::string();
                         });

// Without a root view the logout still deletes the token and resets the user scope, but it records
// no navigation or toast and keeps the demo flag on.
TEST_F(AuthNotifierOverService, SignOutWithoutARootNavigatorStillDeletesTheTokenAndResets) {
    ports.setRootView(false);
    storeToken("token-of-a");
    // A scan id is set here so the reset of the user scope has something visible to clear.
    env.container().read(results::currentScanIdProvider)->set(41);
    service.on("POST", "/api/logout", TestService::json(200, envelopeText("success", "bye")));
    runTask(auth()->logout());
    EXPECT_FALSE(storedToken());
    EXPECT_TRUE(ports.lines().isEmpty());
    EXPECT_TRUE(demo->state()) << "the demo flag is switched off only with a root navigator";
    EXPECT_EQ(env.container().read(results::currentScanIdProvider)->state(), std::nullopt);
}

// ---- Deletion ----

struct DeletionCase {
    const char* label;
    // No reply means the gate below holds a success reply for the whole task, so the task has to
    // end without ever seeing it.
    std::optional<ScriptedReply> reply;  // none: the service stays silent past the client's time-out
    bool deleted;
    std::optional<QString> errorOrToast;  // the toast when deleted, else the error
};
void PrintTo(const DeletionCase& c, std::ostream* os) { *os << c.label; }

class Deletion : public AuthNotifierOverService, public ::testing::WithParamInterface<DeletionCase> {};

// Only an explicit success removes the token, navigates and switches the demo flag off. Every
// other outcome keeps the token, records no port lines, sets the error and keeps the demo flag on.
TEST_P(Deletion, OnlyAnExplicitSuccessSignsOut) {
    const DeletionCase& c = GetParam();
    storeToken("token-of-a");
    const auto gate = std::make_shared<ReplyGate>();
    // With no scripted reply, the held success reply stands in for a silent service.
    if (c.reply)
        service.on("DELETE", "/api/profile", *c.reply);
    else
        service.on("DELETE", "/api/profile", TestService::json(200, envelopeText("success", "late")).heldBy(gate));
    // deleteAccount reports through its result whether the account was removed.
    const bool deleted = runTask(auth()->deleteAccount());
    // The gate is opened only after the task has ended, so a late success cannot turn a time-out
    // into a deletion.
    gate->release();
    EXPECT_EQ(deleted, c.deleted);
    EXPECT_FALSE(auth()->state().isLoading);
    if (c.deleted) {
        EXPECT_FALSE(storedToken());
        // The toast is either the reply's message or, when the message is empty, the default
        // deletion text.
        EXPECT_EQ(ports.lines(), (QStringList{"clear /login", "toast " + *c.errorOrToast}));
        EXPECT_FALSE(auth()->state().error);
        EXPECT_FALSE(demo->state());
    } else {
        EXPECT_EQ(storedToken(), QString("token-of-a"));
        EXPECT_TRUE(ports.lines().isEmpty());
        EXPECT_EQ(auth()->state().error, c.errorOrToast);
        EXPECT_TRUE(demo->state());
    }
}

// Any status other than "success" refuses, with "failed" as well as "error". An empty message
// falls back to a default text: the deletion toast on success, the retry text on failure. A 4xx
// reply's envelope message is used when there is one. Otherwise the retry text is used.
INSTANTIATE_TEST_SUITE_P(
    Table, Deletion,
    ::testing::Values(DeletionCase{"success with message",
                                   TestService::json(200, envelopeText("success", "Account removed")), true,
                                   "Account removed"},
                      DeletionCase{"success without message", TestService::json(200, envelopeText("success", "")), true,
                                   "Your account has been deleted successfully."},
                      DeletionCase{"refused with message",
                                   TestService::json(200, envelopeText("error", "Owner cannot leave")), false,
                                   "Owner cannot leave"},
                      DeletionCase{"refused without message", TestService::json(200, envelopeText("failed", "")), false,
                                   "Failed to delete account. Please try again."},
                      DeletionCase{"time-out", std::nullopt, false, "Failed to delete account. Please try again."},
                      DeletionCase{"4xx envelope", TestService::json(403, envelopeText("error", "Not allowed")), false,
                                   "Not allowed"},
                      DeletionCase{"4xx object without envelope", TestService::json(409, R"({"detail": "conflict"})"),
                                   false, "Failed to delete account. Please try again."},
                      DeletionCase{"unreadable 200", TestService::text(200, "ok"), false,
                                   "Failed to delete account. Please try again."}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// ---- The previous user's data ----

const std::string kHomeOfA = R"({"last_stock_taking": {"id": 4, "code": "ST-OF-A", "stock_count": 3}})";

// Checks that a reset of the user scope leaves every user-scoped holder at its initial state and
// that replies to requests started before the reset change nothing.
class UserScopeReset : public AuthNotifierOverService {
protected:
    // Loads user A's home and marks A's results, then starts a second home
    // load whose reply the service holds until `gate` opens.
    QCoro::Task<> loadUserAWithALateReply(std::shared_ptr<ReplyGate> gate) {
        // This helper is not a coroutine. It runs the first load to its end, sets A's dashboard
        // flag and scan id, and returns the refresh task unawaited, so the caller controls when
        // that task finishes.
        const auto home = env.container().read(homeProvider);
        service.enqueue("GET", "/api/home", TestService::envelope(kHomeOfA));
        runTask(home->load());
        home->setShowDashboard(true);
        env.container().read(results::currentScanIdProvider)->set(77);
        EXPECT_TRUE(home->state().data);
        // The second queued reply answers the refresh and is held until the gate opens.
        service.enqueue("GET", "/api/home", TestService::envelope(kHomeOfA).heldBy(gate));
        return home->refresh();
    }

    // Each check compares against an initial value. The scan and group summary are compared with
    // default-constructed states.
    void expectNothingOfUserA() {
        const HomeState& home = env.container().read(homeProvider)->state();
        EXPECT_FALSE(home.data);
        EXPECT_FALSE(home.showDashboard);
        EXPECT_FALSE(home.hasLoaded);
        EXPECT_EQ(env.container().read(results::currentScanIdProvider)->state(), std::nullopt);
        EXPECT_EQ(env.container().read(results::scanProvider)->state(), results::ScanState{});
        EXPECT_FALSE(env.container().read(results::scanDetailsProvider)->state().isLoading);
        EXPECT_EQ(env.container().read(results::groupSummaryProvider)->state(), results::GroupSummaryState{});
    }

    // User B signs in and the first home load fails.
    void userBLoadFails() {
        // User B's first load fails. The test then checks that A's data is not brought back as a
        // fallback.
        service.enqueue("GET", "/api/home", TestService::json(500, R"({"message": "down"})"));
        runTask(env.container().read(homeProvider)->load());
        EXPECT_TRUE(env.container().read(homeProvider)->state().error);
    }
};

// The sign-out happens while A's refresh is still in flight. A's data must be gone right after the
// sign-out, after the late reply arrives, and after B's failed load.
TEST_F(UserScopeReset, SignOutLeavesEveryUserHolderInitialAndDropsLateReplies) {
    // Holders created before the sign-out join the scope.
    env.container().read(results::scanProvider);
    env.container().read(results::scanDetailsProvider);
    env.container().read(results::groupSummaryProvider);
    const auto gate = std::make_shared<ReplyGate>();
    // Keeps the refresh task alive. Its request stays pending at the service.
    auto late = loadUserAWithALateReply(gate);
    // Two requests, the first load and the refresh, must have reached the service, so the refresh
    // is truly in flight before the logout.
    ASSERT_TRUE(service.waitForRequests(2));

    service.on("POST", "/api/logout", TestService::json(200, envelopeText("success", "bye")));
    runTask(auth()->logout());
    expectNothingOfUserA();

    gate->release();
    // The late reply now completes, and expectNothingOfUserA checks that it was dropped.
    runTask(std::move(late));
    expectNothingOfUserA();

    userBLoadFails();
    // A's earlier home data must not come back as a fallback after B's failure.
    EXPECT_FALSE(env.container().read(homeProvider)->state().data);
}

// A 401 answered with OK on the expiry sheet must reset like a sign-out. The token goes, the stack
// is cleared to /login, and no user-scoped data remains.
TEST_F(UserScopeReset, TheExpirySheetsOkResetsLikeASignOut) {
    // Answers OK at once, without showing anything.
    struct OkPresenter : SessionExpiredPresenter {
        QCoro::Task<SessionSheetChoice> show() override { co_return SessionSheetChoice::ok; }
    };
    // Replaces the sheet in this container only, before the failing request is made.
    env.container().overrideWithValue<SessionExpiredPresenter>(sessionExpiredPresenterProvider,
                                                               std::make_shared<OkPresenter>());
    // The sequence shows its sheet only with a root view (the recording port has one).
    storeToken("token-of-a");

    const auto gate = std::make_shared<ReplyGate>();
    auto late = loadUserAWithALateReply(gate);
    ASSERT_TRUE(service.waitForRequests(2));
    // Queued behind the held refresh reply, this 401 answers the third home request.
    service.enqueue("GET", "/api/home",
                    TestService::json(401, R"({"response": {"status": "error", "message": "Unauthenticated."}})"));
    runTask(env.container().read(homeProvider)->load());
    EXPECT_FALSE(storedToken());
    // Unlike a sign-out, the expiry path records only the clear and no toast.
    EXPECT_EQ(ports.lines(), QStringList{"clear /login"});
    expectNothingOfUserA();
    EXPECT_FALSE(env.container().read(homeProvider)->state().error) << "the failing request started before the reset";

    gate->release();
    runTask(std::move(late));
    expectNothingOfUserA();
    userBLoadFails();
    EXPECT_FALSE(env.container().read(homeProvider)->state().data);
}

// Scope members are held weakly. joinUserScope returns the owning pointer, and a member dropped by
// its owner no longer takes part.
TEST(UserScope, MembersAreNotKeptAliveAndJoinInOneLine) {
    ProviderContainer container;
    struct Counter {
        int resets = 0;
        void reset() { ++resets; }
    };
    // With no callback, the reset calls Counter::reset, so kept ends at 1.
    auto kept = joinUserScope(container, std::make_shared<Counter>());
    // A callback replaces Counter::reset. custom ends at 10, not 11.
    auto custom = joinUserScope(container, std::make_shared<Counter>(), [](Counter& c) { c.resets += 10; });
    {
        auto dropped = joinUserScope(container, std::make_shared<Counter>());
        // All three members are alive inside this block, so all three count.
        EXPECT_EQ(container.read(userScopeProvider)->memberCount(), 3u);
    }
    container.read(userScopeProvider)->resetAll();
    EXPECT_EQ(kept->resets, 1);
    EXPECT_EQ(custom->resets, 10);
    // After the block the dropped member no longer counts: 3 becomes 2.
    EXPECT_EQ(container.read(userScopeProvider)->memberCount(), 2u);
}

}  // namespace
