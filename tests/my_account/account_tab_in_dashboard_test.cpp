// The account pages inside the dashboard as the application builds it: the
// My Account tab is the real page and every tap on it fetches the profile;
// the home page greets the user by the loaded profile's name.
#include <QAbstractButton>

#include "features/dashboard/ui/pages/dashboard_page.h"
#include "features/my_account/ui/pages/my_account_page.h"
#include "features/my_account/ui/widgets/profile_header_section.h"
#include "my_account/account_pages_fixture.h"

using namespace stocura;
using namespace stocura::testing;

namespace {

class AccountInDashboard : public AccountPages {
protected:
    void SetUp() override {
        AccountPages::SetUp();
        service.on("GET", "/api/home", TestService::envelope("{}"));  // no stock taking: the welcome view
        service.on("GET", "/api/profile", TestService::envelope(profileJson(7, "Mya Thandar")));
        service.on("GET", "/api/invitations", TestService::envelope("[]"));
    }
    DashboardPage* openDashboard() {
        navigator->pushNamed(QString::fromLatin1(Routes::kDashboard), 0);
        drain();
        return qobject_cast<DashboardPage*>(navigator->currentPage());
    }
    int profileFetches() const {
        int n = 0;
        for (const auto& r : service.requests())
            if (r.method == "GET" && r.path == "/api/profile") ++n;
        return n;
    }
    // Lets every request started so far reach the service and its reply land.
    void settle() {
        waitFor([&] { return !env.container().read(profileProvider)->state().isLoading; });
        QTest::qWait(100);
        drain();
    }
};

TEST_F(AccountInDashboard, EveryTapOnMyAccountFetchesTheProfile) {
    DashboardPage* dashboard = openDashboard();
    ASSERT_NE(dashboard, nullptr);
    ASSERT_NE(qobject_cast<account::MyAccountPage*>(dashboard->tabPage(1)), nullptr);

    click(find<QAbstractButton>(QStringLiteral("BottomTabMyAccount")));
    ASSERT_TRUE(waitFor([&] { return profileFetches() >= 1; }));
    settle();
    EXPECT_EQ(dashboard->currentIndex(), 1);
    EXPECT_EQ(qobject_cast<account::MyAccountPage*>(dashboard->tabPage(1))->header()->nameLabel()->text(),
              QStringLiteral("Mya Thandar"));
    harness->screenshot(QStringLiteral("dashboard_my_account_tab"));

    // Tapping the tab already shown fetches again, and so does coming back.
    for (const char* step : {"again", "back from Home"}) {
        SCOPED_TRACE(step);
        if (QByteArray(step) == "back from Home") click(find<QAbstractButton>(QStringLiteral("BottomTabHome")));
        const int before = profileFetches();
        click(find<QAbstractButton>(QStringLiteral("BottomTabMyAccount")));
        ASSERT_TRUE(waitFor([&] { return profileFetches() > before; }));
        settle();
        EXPECT_EQ(profileFetches(), before + 1);
    }
    // Beside the rail on a wide window.
    resize(1000, 720);
    harness->screenshot(QStringLiteral("dashboard_my_account_tab_wide"));
}

TEST_F(AccountInDashboard, HomeGreetsByTheLoadedProfilesName) {
    loadProfile();
    openDashboard();
    ASSERT_TRUE(waitFor([&] { return find<QLabel>(QStringLiteral("WelcomeGreeting")) != nullptr; }));
    EXPECT_EQ(find<QLabel>(QStringLiteral("WelcomeGreeting"))->text(), QStringLiteral("Welcome to Stocura, Mya"));
    harness->screenshot(QStringLiteral("dashboard_home_with_profile"));
}

// Built hidden with the dashboard, the My Account tab loads its data after
// the dashboard's first frame, before anybody taps it.
TEST_F(AccountInDashboard, TheHiddenTabLoadsTheProfileWithTheDashboard) {
    DashboardPage* dashboard = openDashboard();
    ASSERT_NE(dashboard, nullptr);
    EXPECT_EQ(dashboard->currentIndex(), 0);
    ASSERT_TRUE(waitFor([&] { return profileFetches() == 1; }));
    settle();
    EXPECT_EQ(qobject_cast<account::MyAccountPage*>(dashboard->tabPage(1))->header()->nameLabel()->text(),
              QStringLiteral("Mya Thandar"));
    EXPECT_EQ(profileFetches(), 1);
}

}  // namespace
