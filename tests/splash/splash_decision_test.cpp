// The splash decision through the real page on the offscreen platform: the
// first-run flag and the stored token choose the one route left.
#include <gtest/gtest.h>

#include "core/routes/navigator.h"
#include "core/service/shared_prefs_service.h"
#include "core/service/token_storage_service.h"
#include "support/app_test_environment.h"
#include "support/qt_printers.h"
#include "support/ui/page_harness.h"

namespace stocura::testing {
namespace {

// Unreadable means no value is stored and reads from the preferences store fail.
enum class Flag { False, True, Unreadable };
// Empty stores an empty string under the key; StoreFailing stores a value, but reading it fails.
enum class Token { None, Empty, Present, StoreFailing };

struct DecisionCase {
    Flag flag;
    Token token;
    const char* expectedPage;
};

// Each enum value indexes its array, so the arrays must follow enumerator order; {True, Present}
// gives "FlagTrue_Token".
std::string nameOf(const DecisionCase& c) {
    static const char* flags[] = {"FlagFalse", "FlagTrue", "FlagUnreadable"};
    static const char* tokens[] = {"NoToken", "EmptyToken", "Token", "TokenStoreFailing"};
    return std::string(flags[int(c.flag)]) + "_" + tokens[int(c.token)];
}

class SplashDecision : public ::testing::TestWithParam<DecisionCase> {
protected:
    AppTestEnvironment env;
};

TEST_P(SplashDecision, LeavesOneRoute) {
    const DecisionCase& c = GetParam();
    if (c.flag != Flag::Unreadable)
        env.preferences->values.insert(SharedPrefsService::kHasSeenOnboardingKey, c.flag == Flag::True);
    // Unreadable is the only case where the store fails; otherwise the flag is inserted above with
    // its value.
    env.preferences->fail = c.flag == Flag::Unreadable;
    const QString key = QString::fromLatin1(TokenStorageService::kTokenKey);
    if (c.token == Token::Empty) env.secureStore->values.insert(key, QString());
    if (c.token == Token::Present || c.token == Token::StoreFailing)
        env.secureStore->values.insert(key, QStringLiteral("bearer-123"));
    env.secureStore->failReads = c.token == Token::StoreFailing;

    // The harness is built after the stores are set up, so the splash reads the values of this
    // case.
    PageHarness ui;
    ui.pushNamed(QStringLiteral("/"));

    // Exactly one page remains, because the decision replaces the splash instead of pushing above
    // it.
    EXPECT_EQ(ui.pageNames(), QStringList{QString::fromLatin1(c.expectedPage)});
    // A flag that is not set never reads the token.
    if (c.flag == Flag::False) {
        EXPECT_EQ(env.secureStore->reads, 0);
    }
}

// A false flag always leads to get-started; otherwise only a present, readable, non-empty token
// reaches the dashboard and every other token goes to sign-in.
INSTANTIATE_TEST_SUITE_P(FlagAndToken, SplashDecision,
                         ::testing::Values(DecisionCase{Flag::False, Token::None, "GetStartPage"},
                                           DecisionCase{Flag::False, Token::Empty, "GetStartPage"},
                                           DecisionCase{Flag::False, Token::Present, "GetStartPage"},
                                           DecisionCase{Flag::False, Token::StoreFailing, "GetStartPage"},
                                           DecisionCase{Flag::True, Token::None, "LoginPage"},
                                           DecisionCase{Flag::True, Token::Empty, "LoginPage"},
                                           DecisionCase{Flag::True, Token::Present, "DashboardPage"},
                                           DecisionCase{Flag::True, Token::StoreFailing, "LoginPage"},
                                           // An unreadable flag counts as seen: the token decides.
                                           DecisionCase{Flag::Unreadable, Token::None, "LoginPage"},
                                           DecisionCase{Flag::Unreadable, Token::Empty, "LoginPage"},
                                           DecisionCase{Flag::Unreadable, Token::Present, "DashboardPage"},
                                           DecisionCase{Flag::Unreadable, Token::StoreFailing, "LoginPage"}),
                         [](const ::testing::TestParamInfo<DecisionCase>& info) { return nameOf(info.param); });

// The flag and the token here lead to the dashboard, and the page below must survive the
// replacement.
TEST(SplashFallback, ReplacesOnlyItselfAboveThePageThatPushedIt) {
    AppTestEnvironment env;
    env.preferences->values.insert(SharedPrefsService::kHasSeenOnboardingKey, true);
    env.secureStore->values.insert(QString::fromLatin1(TokenStorageService::kTokenKey), QStringLiteral("t"));
    PageHarness ui;
    ui.pushNamed(QStringLiteral("/demo-review"));
    // "/audit_scan" without its argument opens the splash page.
    ui.pushNamed(QStringLiteral("/audit_scan"));
    EXPECT_EQ(ui.pageNames(), (QStringList{QStringLiteral("DemoReviewPage"), QStringLiteral("DashboardPage")}));
}

TEST(SplashPageClosedEarly, NavigatesNowhere) {
    AppTestEnvironment env;
    PageHarness ui;
    ui.pushNamed(QStringLiteral("/demo-review"));
    // Pushed through the navigator with no drain, so its decision has not run before the pop.
    ui.navigator().pushNamed(QStringLiteral("/"));
    // Closed before its decision ran: nothing replaces anything.
    ui.navigator().pop();
    // The drain runs whatever was still queued, and the stack must stay as it was.
    PageHarness::drain();
    EXPECT_EQ(ui.pageNames(), QStringList{QStringLiteral("DemoReviewPage")});
}

}  // namespace
}  // namespace stocura::testing
