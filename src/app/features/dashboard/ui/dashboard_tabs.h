#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "state/event_stream.h"
#include "state/provider.h"

class QWidget;

namespace stocura {

// A flag a tab reports while its work must not be disturbed (a sign-out):
// the dashboard lays a blocking barrier over itself while it is true.
struct TabBusyFlag {
    std::function<bool()> value;
    // Calls the listener after every change; the subscription ends the call.
    std::function<Subscription(std::function<void()>)> listen;
};

// One tab of the dashboard. The dashboard builds every tab's page when it is
// built and keeps them all; a tap on the tab (also on the tab already shown)
// runs `onTap`.
struct DashboardTab {
    QString label;
    QString iconAsset;          // e.g. "assets/svgs/home.svg"
    QString selectedIconAsset;  // e.g. "assets/svgs/home_select.svg"
    std::function<QWidget*()> buildPage;
    std::function<void()> onTap = {};                       // none: nothing runs
    std::function<std::optional<TabBusyFlag>()> busy = {};  // none: never busy
};

using DashboardTabs = std::vector<DashboardTab>;

// The dashboard's tabs: Home (the home page; a tap reloads the home data) and
// My Account. A row whose real page has not landed is a placeholder; the
// piece that builds it replaces its row in defaultDashboardTabs(). Tests
// override the provider.
DashboardTabs defaultDashboardTabs();
extern const Provider<DashboardTabs> dashboardTabsProvider;

// What "Exit" of the dashboard's exit confirmation does: by default it closes
// the application's window, as the window's own close button does.
struct DashboardExit {
    std::function<void(QWidget* page)> exitApplication;
};
extern const Provider<DashboardExit> dashboardExitProvider;

}  // namespace stocura
