#include "features/dashboard/ui/dashboard_tabs.h"

#include <QWidget>

#include "async/detached.h"
#include "core/routes/placeholder_page.h"
#include "features/home/provider/home_providers.h"
#include "features/home/ui/pages/home_page.h"

namespace stocura {

DashboardTabs defaultDashboardTabs() {
    DashboardTabs tabs;
    tabs.push_back({
        .label = QStringLiteral("Home"),
        .iconAsset = QStringLiteral("assets/svgs/home.svg"),
        .selectedIconAsset = QStringLiteral("assets/svgs/home_select.svg"),
        .buildPage = [] { return static_cast<QWidget*>(HomePage::create()); },
        .onTap = [] { runDetached(read(homeProvider)->load(), QStringLiteral("home load")); },
    });
    // Account page, profile refresh and sign-out flag come with the account
    // pages and the sign-in state.
    tabs.push_back({
        .label = QStringLiteral("My Account"),
        .iconAsset = QStringLiteral("assets/svgs/profile.svg"),
        .selectedIconAsset = QStringLiteral("assets/svgs/profile_select.svg"),
        .buildPage =
            [] {
                return static_cast<QWidget*>(
                    new PlaceholderPage(QStringLiteral("MyAccountPage"), QStringLiteral("/dashboard"), QVariant()));
            },
    });
    return tabs;
}

const Provider<DashboardTabs> dashboardTabsProvider{
    "dashboardTabs", [](ProviderContainer&) { return std::make_shared<DashboardTabs>(defaultDashboardTabs()); }};

const Provider<DashboardExit> dashboardExitProvider{
    "dashboardExit", [](ProviderContainer&) {
        return std::make_shared<DashboardExit>(DashboardExit{[](QWidget* page) {
            if (page) page->window()->close();
        }});
    }};

}  // namespace stocura
