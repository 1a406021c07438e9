/*
 * Supplies the dashboard's tab rows and its exit action through two providers.
 * defaultDashboardTabs builds the Home and My Account rows. Each row's onTap starts a detached
 * load on its notifier. My Account's busy flag follows the auth notifier's loading state. Each
 * provider wraps a fresh value in a shared pointer for the container.
 */
#include "features/dashboard/ui/dashboard_tabs.h"

#include <QWidget>

#include "async/detached.h"
#include "features/auth/provider/auth_notifier.h"
#include "features/auth/provider/auth_providers.h"
#include "features/home/provider/home_providers.h"
#include "features/home/ui/pages/home_page.h"
#include "features/my_account/provider/account_providers.h"
#include "features/my_account/ui/pages/my_account_page.h"

namespace stocura {

namespace {
// The lambdas hold the shared auth notifier, so it lives at least as long as the flag.
TabBusyFlag signInBusyFlag(std::shared_ptr<AuthNotifier> auth) {
    return TabBusyFlag{
        .value = [auth] { return auth->state().isLoading; },
        .listen =
            [auth](std::function<void()> changed) {
                // Both states passed to the listener are ignored; the listener only triggers a
                // re-read of value, which reads isLoading.
                return auth->listen([changed = std::move(changed)](const AuthState&, const AuthState&) { changed(); });
            },
    };
}
}  // namespace

DashboardTabs defaultDashboardTabs() {
    DashboardTabs tabs;
    tabs.push_back({
        .label = QStringLiteral("Home"),
        .iconAsset = QStringLiteral("assets/svgs/home.svg"),
        .selectedIconAsset = QStringLiteral("assets/svgs/home_select.svg"),
        .buildPage = [] { return static_cast<QWidget*>(HomePage::create()); },
        .onTap = [] { runDetached(read(homeProvider)->load(), QStringLiteral("home load")); },
    });
    // Every tap fetches the profile again. While a sign-out or an account
    // deletion runs, the dashboard is blocked.
    tabs.push_back({
        .label = QStringLiteral("My Account"),
        .iconAsset = QStringLiteral("assets/svgs/profile.svg"),
        .selectedIconAsset = QStringLiteral("assets/svgs/profile_select.svg"),
        .buildPage = [] { return static_cast<QWidget*>(account::MyAccountPage::create()); },
        .onTap = [] { runDetached(read(profileProvider)->fetchProfile(), QStringLiteral("profile fetch")); },
        .busy = []() -> std::optional<TabBusyFlag> { return signInBusyFlag(read(authProvider)); },
    });
    return tabs;
}

// Each container gets its own copy of the default rows.
const Provider<DashboardTabs> dashboardTabsProvider{
    "dashboardTabs", [](ProviderContainer&) { return std::make_shared<DashboardTabs>(defaultDashboardTabs()); }};

const Provider<DashboardExit> dashboardExitProvider{
    "dashboardExit", [](ProviderContainer&) {
        return std::make_shared<DashboardExit>(DashboardExit{[](QWidget* page) {
            // A null page does nothing; otherwise the top-level window holding the page is closed.
            if (page) page->window()->close();
        }});
    }};

}  // namespace stocura
