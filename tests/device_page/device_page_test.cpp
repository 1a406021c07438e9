/*
 * Drives the device page inside the app's navigator, using the simulated reader, link and BLE
 * central from ReaderPageTest, and checks what the page and its sheets show as the adapter state
 * and the connection change. Each test opens the page by route, acts through clicks, key presses,
 * drags or direct calls on link and reader, and lets time pass with advance() so scans, connects
 * and reconnects play out. Sheets are found two ways: topSheet looks only inside the navigator's
 * top widget, while countRoutes searches every route by object name and so also sees sheets
 * covered by a dialog. Several steps save screenshots under fixed names.
 */
#include <QListView>
#include <QStackedLayout>

#include "core/widget/custom_button.h"
#include "core/widget/platform_dialog.h"
#include "features/device_page/ui/pages/device_page.h"
#include "features/device_page/ui/widgets/connected_sheet.h"
#include "features/device_page/ui/widgets/connected_view.h"
#include "features/device_page/ui/widgets/connecting_sheet.h"
#include "features/device_page/ui/widgets/device_list_sheet.h"
#include "features/device_page/ui/widgets/disconnect_sheet.h"
#include "features/device_page/ui/widgets/not_connected_view.h"
#include "features/device_page/ui/widgets/sheet_close_button.h"
#include "support/reader_page_fixture.h"

namespace stocura::testing {
namespace {

using plugins::BleAdapterState;

class DevicePageTest : public ReaderPageTest {
protected:
    // Routes to /device and drains events; qobject_cast gives null when the current page is not a
    // DevicePage, which callers check with ASSERT_NE.
    DevicePage* openPage() {
        navigator->pushNamed(QStringLiteral("/device"));
        drain();
        return qobject_cast<DevicePage*>(navigator->currentPage());
    }
    // Which view the page shows: the info title, "search", or "connected".
    QString shownView(DevicePage* page) const {
        if (page->connectedView() && page->connectedView()->isVisibleTo(page)) return QStringLiteral("connected");
        NotConnectedView* v = page->notConnectedView();
        if (!v->isVisibleTo(page)) return QStringLiteral("none");
        if (v->searchView()->isVisibleTo(page)) return QStringLiteral("search");
        return v->infoView()->title();
    }
    template <class Sheet>
    Sheet* topSheet() const {
        // Only the top route is searched, so a sheet covered by a dialog is not found here.
        QWidget* top = navigator->topWidget();
        return top ? top->findChild<Sheet*>() : nullptr;
    }
    void tapFirstDevice(DeviceListSheet* sheet) {
        QListView* list = sheet->list();
        // visualRect is in viewport coordinates, hence the click goes to the viewport rather than
        // to the list itself.
        const QRect row = list->visualRect(list->model()->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        drain();
    }
    // Counts the routes whose widget holds a child with this object name, anywhere in the stack.
    int countRoutes(const char* sheetName) const {
        int n = 0;
        for (const auto& r : navigator->routes())
            if (r.widget && r.widget->findChild<QWidget*>(QString::fromLatin1(sheetName))) ++n;
        return n;
    }
};

TEST_F(DevicePageTest, AdapterStatesGiveTheirViewsAlsoWhileShown) {
    struct Case {
        BleAdapterState state;
        const char* view;
    };
    // on, unknown and both transitional states all show the search view; off, unauthorized and
    // unavailable each show an info view with its own title.
    const Case cases[] = {
        {BleAdapterState::off, "Bluetooth is Turned Off"},
        {BleAdapterState::on, "search"},
        {BleAdapterState::unauthorized, "Bluetooth Permission Required"},
        {BleAdapterState::unavailable, "Bluetooth Not Supported"},
        {BleAdapterState::unknown, "search"},
        {BleAdapterState::turningOn, "search"},
        {BleAdapterState::turningOff, "search"},
    };
    // Opened in each state.
    for (const Case& c : cases) {
        env.bleCentral->setAdapterState(c.state);
        DevicePage* page = openPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(shownView(page), QString::fromLatin1(c.view)) << static_cast<int>(c.state);
        // The search button must be visible exactly when the search view is shown.
        EXPECT_EQ(page->notConnectedView()->searchButton()->isVisibleTo(page), QString::fromLatin1(c.view) == "search");
        if (c.state == BleAdapterState::off) screenshot(QStringLiteral("device_bluetooth_off"));
        // Popping after each state makes the next openPage push a fresh page built in that state.
        navigator->pop();
        drain();
    }
    // One page following the changes.
    env.bleCentral->setAdapterState(BleAdapterState::on);
    DevicePage* page = openPage();
    // Starting from on, the same page must switch its view on each change while it stays shown,
    // not only when built.
    for (const Case& c : cases) {
        env.bleCentral->setAdapterState(c.state);
        drain();
        EXPECT_EQ(shownView(page), QString::fromLatin1(c.view)) << "while shown " << static_cast<int>(c.state);
    }
}

TEST_F(DevicePageTest, SearchShowsTheCountWhileScanningThenTheList) {
    DevicePage* page = openPage();
    screenshot(QStringLiteral("device_search_view"));
    click(page->notConnectedView()->searchButton());
    auto* sheet = topSheet<DeviceListSheet>();
    ASSERT_NE(sheet, nullptr);
    // While scanning, the spinner shows and the count label already reads "N DEVICES FOUND".
    EXPECT_TRUE(sheet->searching()->isVisible());
    EXPECT_TRUE(sheet->countLabel()->text().endsWith(QStringLiteral(" DEVICES FOUND")));
    // After 5 s the scan has ended; the one advertising reader gives a count of 1 and a single
    // row.
    advance(5000ms);
    EXPECT_FALSE(sheet->searching()->isVisible());
    EXPECT_EQ(sheet->countLabel()->text(), QStringLiteral("1 DEVICES FOUND"));
    EXPECT_FALSE(sheet->emptyText()->isVisible());
    EXPECT_EQ(sheet->list()->model()->rowCount(), 1);
    screenshot(QStringLiteral("device_list_sheet"));
}

TEST_F(DevicePageTest, ScanFindingNothingSaysSo) {
    // With the reader not advertising, the scan ends with a zero count and the empty text shown,
    // which stays hidden while scanning.
    reader->setAdvertising(false);
    DevicePage* page = openPage();
    click(page->notConnectedView()->searchButton());
    auto* sheet = topSheet<DeviceListSheet>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->searching()->isVisible());
    EXPECT_FALSE(sheet->emptyText()->isVisible());
    advance(5000ms);
    EXPECT_EQ(sheet->countLabel()->text(), QStringLiteral("0 DEVICES FOUND"));
    EXPECT_TRUE(sheet->emptyText()->isVisible());
    EXPECT_EQ(sheet->emptyText()->text(), QStringLiteral("No devices found."));
}

TEST_F(DevicePageTest, TappingADeviceConnectsThroughTheSheets) {
    DevicePage* page = openPage();
    click(page->notConnectedView()->searchButton());
    // 1.5 s into the scan the reader is listed, so row 0 exists to tap.
    advance(1500ms);
    auto* list = topSheet<DeviceListSheet>();
    ASSERT_NE(list, nullptr);
    tapFirstDevice(list);
    // Tapping a device closes the list sheet and opens the connecting sheet naming the reader's
    // remote id; 120 ms later the link is up and the connected sheet replaces it.
    EXPECT_EQ(countRoutes("DeviceListSheet"), 0);
    auto* connecting = topSheet<ConnectingSheet>();
    ASSERT_NE(connecting, nullptr);
    EXPECT_TRUE(connecting->sentence()->text().contains(reader->remoteId()));
    screenshot(QStringLiteral("device_connecting_sheet"));
    advance(120ms);
    EXPECT_EQ(countRoutes("ConnectingSheet"), 0);
    auto* connected = topSheet<ConnectedSheet>();
    ASSERT_NE(connected, nullptr);
    EXPECT_TRUE(connected->sentence()->text().contains(QStringLiteral("VH88 Reader")));
    screenshot(QStringLiteral("device_connected_sheet"));
    click(connected->continueButton());
    EXPECT_EQ(shownView(page), QStringLiteral("connected"));
    screenshot(QStringLiteral("device_connected_view"));
}

TEST_F(DevicePageTest, RefusedConnectKeepsTheConnectingSheetWithYourDevice) {
    // The reader refuses: the link falls back to disconnected but the connecting sheet stays, its
    // sentence naming "your device" in quotes, until it is cancelled.
    reader->setConnectBehaviour(sim::VirtualVH88::ConnectBehaviour::refuse);
    openPage();
    link->connectToDevice(device());
    drain();
    auto* connecting = topSheet<ConnectingSheet>();
    ASSERT_NE(connecting, nullptr);
    advance(200ms);
    EXPECT_EQ(link->state().connectionStatus, ConnectionStatus::disconnected);
    EXPECT_EQ(topSheet<ConnectingSheet>(), connecting);
    EXPECT_TRUE(connecting->sentence()->text().contains(QStringLiteral("\"your device\"")));
    click(connecting->cancelButton());
    EXPECT_EQ(countRoutes("ConnectingSheet"), 0);
}

TEST_F(DevicePageTest, CancelDuringAHungConnectEndsItWithoutReconnect) {
    // The connect never completes; cancelling must end it, and 25 s later connectCount is still 1,
    // so no retry was started.
    reader->setConnectBehaviour(sim::VirtualVH88::ConnectBehaviour::hang);
    openPage();
    link->connectToDevice(device());
    advance(100ms);
    auto* connecting = topSheet<ConnectingSheet>();
    ASSERT_NE(connecting, nullptr);
    click(connecting->cancelButton());
    EXPECT_EQ(link->state().connectionStatus, ConnectionStatus::disconnected);
    EXPECT_EQ(countRoutes("ConnectingSheet"), 0);
    advance(25000ms);
    EXPECT_EQ(reader->connectCount(), 1);
    EXPECT_EQ(link->state().connectionStatus, ConnectionStatus::disconnected);
    EXPECT_EQ(countRoutes("ConnectingSheet"), 0);
}

TEST_F(DevicePageTest, DroppedLinkShowsNotConnectedThenTheReconnectSheets) {
    DevicePage* page = openPage();
    connectNow();
    click(topSheet<ConnectedSheet>()->continueButton());
    // After the drop, up to 300 steps of 100 ms (30 s) are allowed for the reconnect; along the
    // way the page must show search and a connecting sheet must appear.
    reader->dropLink();
    bool sawNotConnected = false;
    bool sawConnecting = false;
    for (int i = 0; i < 300 && !topSheet<ConnectedSheet>(); ++i) {
        advance(100ms);
        sawNotConnected = sawNotConnected || shownView(page) == QStringLiteral("search");
        sawConnecting = sawConnecting || topSheet<ConnectingSheet>() != nullptr;
    }
    EXPECT_TRUE(sawNotConnected);
    EXPECT_TRUE(sawConnecting);
    ASSERT_NE(topSheet<ConnectedSheet>(), nullptr);
    // Once reconnected, the connecting sheet is gone and the page shows the connected view again.
    EXPECT_EQ(countRoutes("ConnectingSheet"), 0);
    EXPECT_EQ(shownView(page), QStringLiteral("connected"));
}

TEST_F(DevicePageTest, DisconnectSheetCancelDragAndDisconnect) {
    DevicePage* page = openPage();
    connectNow();
    click(topSheet<ConnectedSheet>()->continueButton());
    ASSERT_EQ(shownView(page), QStringLiteral("connected"));

    click(page->connectedView()->disconnectButton());
    auto* sheet = topSheet<DisconnectSheet>();
    ASSERT_NE(sheet, nullptr);
    screenshot(QStringLiteral("device_disconnect_sheet"));
    // First dismissal: cancel closes the sheet and keeps the link up.
    click(sheet->cancelButton());
    EXPECT_EQ(countRoutes("DisconnectSheet"), 0);
    EXPECT_EQ(link->state().connectionStatus, ConnectionStatus::connected);

    click(page->connectedView()->disconnectButton());
    sheet = topSheet<DisconnectSheet>();
    ASSERT_NE(sheet, nullptr);
    QWidget* panel = sheet->parentWidget();
    // Second dismissal: a drag from 4 px below the panel's top down its full height in 20 px
    // steps, with moves sent as raw events carrying the held left button so the panel sees a drag;
    // the link still stays up.
    const QPoint start(panel->width() / 2, 4);
    QTest::mousePress(panel, Qt::LeftButton, {}, start);
    for (int dy = 20; dy <= panel->height(); dy += 20) {
        const QPoint at = start + QPoint(0, dy);
        QMouseEvent move(QEvent::MouseMove, at, panel->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &move);
    }
    QTest::mouseRelease(panel, Qt::LeftButton, {}, start + QPoint(0, panel->height()));
    drain();
    EXPECT_EQ(countRoutes("DisconnectSheet"), 0);
    EXPECT_EQ(link->state().connectionStatus, ConnectionStatus::connected);

    click(page->connectedView()->disconnectButton());
    // Third: the sheet's disconnect button ends the link and the page returns to the search view.
    click(topSheet<DisconnectSheet>()->disconnectButton());
    EXPECT_EQ(countRoutes("DisconnectSheet"), 0);
    EXPECT_EQ(link->state().connectionStatus, ConnectionStatus::disconnected);
    EXPECT_EQ(shownView(page), QStringLiteral("search"));
}

TEST_F(DevicePageTest, WideWindowLimitsTheContent) {
    // At 1200 wide the content must stay between 700 and 860 wide rather than stretch with the
    // window.
    root->resize(1200, 800);
    DevicePage* page = openPage();
    drain();
    EXPECT_LE(page->content()->width(), 860);
    EXPECT_GT(page->content()->width(), 700);
}

// The link comes up while a dialog sits above the connecting sheet: only the
// connecting sheet closes; the dialog and the page stay.
TEST_F(DevicePageTest, LinkUpClosesOnlyTheConnectingSheetUnderADialog) {
    DevicePage* page = openPage();
    link->connectToDevice(device());
    // Draining first makes sure the connecting sheet is open before the dialog is pushed above it.
    drain();
    ASSERT_EQ(countRoutes("ConnectingSheet"), 1);
    showPlatformDialog(nullptr, QStringLiteral("Something else"), QStringLiteral("Stays open"),
                       {{QStringLiteral("OK")}});
    drain();
    // The dialog is now the top route; the 150 ms that follow let the link come up beneath it.
    QWidget* dialog = navigator->topWidget();
    advance(150ms);
    EXPECT_EQ(countRoutes("ConnectingSheet"), 0);
    EXPECT_EQ(countRoutes("ConnectedSheet"), 1);
    bool dialogOpen = false;
    // The dialog must still be somewhere in the stack, and the current page must be unchanged.
    for (const auto& r : navigator->routes()) dialogOpen = dialogOpen || r.widget == dialog;
    EXPECT_TRUE(dialogOpen);
    EXPECT_EQ(navigator->currentPage(), page);
}

// The connecting sheet was closed with Esc before the link came up: nothing
// else is closed, the connected sheet opens on the page.
TEST_F(DevicePageTest, LinkUpAfterTheConnectingSheetWasClosedWithEsc) {
    DevicePage* page = openPage();
    link->connectToDevice(device());
    drain();
    ASSERT_EQ(countRoutes("ConnectingSheet"), 1);
    // Esc closes only the connecting sheet, one route down; when the link comes up the connected
    // sheet is pushed onto the page, bringing depth back.
    const int depth = navigator->depth();
    QTest::keyClick(navigator->topWidget(), Qt::Key_Escape);
    drain();
    ASSERT_EQ(countRoutes("ConnectingSheet"), 0);
    ASSERT_EQ(navigator->depth(), depth - 1);
    advance(150ms);
    EXPECT_EQ(navigator->currentPage(), page);
    EXPECT_EQ(countRoutes("ConnectedSheet"), 1);
    EXPECT_EQ(navigator->depth(), depth);
}

}  // namespace
}  // namespace stocura::testing
