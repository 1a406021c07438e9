// The stock list page with real widgets, offscreen, over the HTTPS test
// service: paging, filters, banner, removal, scan hand-off, back rules,
// the wide column and the reset when the page's route leaves the stack.
#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QStackedWidget>

#include "async/detached.h"
#include "core/routes/pop_scope.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/platform_dialog.h"
#include "core/widget/refresh_indicator.h"
#include "features/audit/data/models/scan/audit_scan_args.h"
#include "features/audit/provider/stock_list/stock_list_providers.h"
#include "features/audit/ui/pages/scan/audit_scan_page.h"
#include "features/audit/ui/pages/stock_list/location_search_page.h"
#include "features/audit/ui/pages/stock_list/select_location_page.h"
#include "features/audit/ui/pages/stock_list/stock_list_page.h"
#include "features/audit/ui/widgets/stock_list/choice_chip.h"
#include "features/audit/ui/widgets/stock_list/filter_sheet.h"
#include "core/widget/lazy_rows_view.h"
#include "features/audit/ui/widgets/stock_list/photo_preview_page.h"
#include "features/audit/ui/widgets/stock_list/stock_card.h"
#include "features/audit/ui/widgets/stock_list/stock_image_widget.h"
#include "features/audit/ui/widgets/stock_list/stock_management_card.h"
#include "features/audit/ui/widgets/stock_list/stock_rows_model.h"
#include "features/audit/ui/widgets/stock_list/toolbar_circle_button.h"
#include "features/device_page/provider/device_connection_notifier.h"
#include "features/home/provider/home_providers.h"
#include "results/deferred_reply.h"
#include "stock_page_fixture.h"

namespace stocura::testing {
namespace {

using namespace stock_list;
using namespace stock_replies;
using Lines = std::vector<std::string>;

// The request line of the first page for stock taking 5, 50 rows a page; the filter tests expect
// the same line with encoded query parts appended to it.
const std::string kFirst = "GET /api/stocks?stock_taking_id=5&page=1&per_page=50";

// Builds `count` rows with ids first to first+count-1, each coded "STK-<id>", with a brand cycling
// through seven values (id % 7) and qty equal to the id; richRows(51, 10) gives ids 51 to 60.
std::vector<std::string> richRows(int first, int count) {
    std::vector<std::string> out;
    for (int i = first; i < first + count; ++i)
        out.push_back(stock(i, "STK-" + std::to_string(i),
                            R"({"brand": "Brand )" + std::to_string(i % 7) + R"(", "Sold Out": "no", "qty": )" +
                                std::to_string(i) + "}"));
    return out;
}

// Fixture helpers for the list page. listPage() is null whenever the top page is not a
// StockListPage, so tests assert on it before use.
class StockListPageTest : public StockPageTest {
protected:
    StockListPage* listPage() const { return qobject_cast<StockListPage*>(navigator->currentPage()); }
    // Reads the list and filter holders from the environment's container, keyed by stock taking
    // id; 5 matches kFirst and the page each test opens.
    std::shared_ptr<StockListNotifier> list(int id = 5) { return env.container().read(stockListProvider(id)); }
    std::shared_ptr<StockFiltersNotifier> filters(int id = 5) { return env.container().read(stockFiltersProvider(id)); }
    // Scripts the filter options: three groups (3, 4 and 5, in that order) and three locations of
    // which only location 1 has a group (3, "Drinks"). The filter sheet's three chips and the
    // location page's "3 location selected" come from these replies.
    void scriptOptions() {
        service.on("GET", "/api/groups",
                   TestService::json(200, envelope("[" + group(3, "Drinks") + ", " + group(4, "Snacks") + ", " +
                                                   group(5, "ကော်ဖီ") + "]")));
        service.on("GET", "/api/locations",
                   TestService::json(200, envelope("[" + location(1, "Main Store", group(3, "Drinks")) + ", " +
                                                   location(2, "STOCK ROOM") + ", " + location(3, "S-tore") + "]")));
    }
    // Opens the page and waits until both first-page requests are answered.
    // (The holder's own first load is let through before the page opens, so
    // fewer connections open at once on a loaded machine.)
    void openLoaded(bool fromHome = false) {
        // Lets the holder's own first load finish before the page exists, so the page's refresh is
        // the only request left in flight.
        ASSERT_TRUE(waitFor([&] { return !list()->state().loading; }));
        openStockList(5, fromHome);
        // Two first-page requests are expected, the holder's load and the page's refresh; on
        // timeout the message prints the count, the loading flag and any error to show which of
        // these stalled.
        ASSERT_TRUE(waitFor([&] { return stockRequests().size() >= 2 && !list()->state().loading; }))
            << stockRequests().size() << " loading " << list()->state().loading << " error "
            << list()->state().error.value_or("-").toStdString();
        // Lets queued events and layout run so widgets show the loaded state before the test
        // inspects them.
        drain();
    }
};

TEST_F(StockListPageTest, OpensWithTwoFirstPageRequestsAndShowsRows) {
    scriptOptions();
    service.on("GET", "/api/stocks", TestService::json(200, page(true, richRows(1, 50))));
    openLoaded();
    // Both first-page requests have the same line; neither carries a filter.
    EXPECT_EQ(stockRequests(), (Lines{kFirst, kFirst}));
    ASSERT_NE(listPage(), nullptr);
    // The body is a stacked widget; showing the refresh indicator means the list is up rather than
    // the error label or the empty view.
    EXPECT_EQ(listPage()->body()->currentWidget(), static_cast<QWidget*>(listPage()->refreshIndicator()));
    const auto rows = listPage()->listView()->builtRows();
    EXPECT_FALSE(rows.isEmpty());
    // The lazy rows view builds widgets for visible rows only, so 50 loaded rows give fewer than
    // 20 built widgets.
    EXPECT_LT(rows.size(), 20);  // only the rows in view are built
    EXPECT_TRUE(listPage()->bottomBar()->isVisible());
    // The page was opened with fromHome false, so its own "Back" stays hidden (see the back rule
    // table below).
    EXPECT_FALSE(listPage()->backButton()->isVisible());
    screenshot(QStringLiteral("stock_list_rows"));

    // Open a card: it stays open while scrolling away and back.
    auto* card = qobject_cast<StockCard*>(rows.first());
    ASSERT_NE(card, nullptr);
    click(card->card()->titleLabel());
    EXPECT_TRUE(card->card()->isExpanded());
    screenshot(QStringLiteral("stock_list_open_card"));
    // Scrolls half-way and back so row 0 leaves the view; the open state must survive however the
    // view handles the row meanwhile.
    QScrollBar* bar = listPage()->listView()->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    drain();
    bar->setValue(0);
    drain();
    // Row 0 is looked up again instead of reusing `card`, since the widget shown for it after
    // scrolling may not be the same one.
    auto* again = qobject_cast<StockCard*>(listPage()->listView()->rowWidget(0));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->card()->isExpanded());
}

TEST_F(StockListPageTest, ScrollingToTheEndLoadsTheNextPageWithTheBarHidden) {
    scriptOptions();
    // Three replies served in order: the two first-page replies say more pages follow, and the
    // third, the last ten rows, is held by the gate until released.
    auto gate = std::make_shared<ReplyGate>();
    service.enqueue("GET", "/api/stocks", TestService::json(200, page(true, richRows(1, 50))));
    service.enqueue("GET", "/api/stocks", TestService::json(200, page(true, richRows(1, 50))));
    service.enqueue("GET", "/api/stocks", TestService::json(200, page(false, richRows(51, 10))).heldBy(gate));
    openLoaded();
    QScrollBar* bar = listPage()->listView()->verticalScrollBar();
    // Scrolling to the very end is what asks for page 2.
    bar->setValue(bar->maximum());
    ASSERT_TRUE(waitFor([&] { return stockRequests().size() == 3; }));
    EXPECT_EQ(stockRequests()[2], "GET /api/stocks?stock_taking_id=5&page=2&per_page=50");
    drain();
    // While page 2 is held back the bottom bar is hidden.
    EXPECT_FALSE(listPage()->bottomBar()->isVisible());
    // The scroll position before the new rows arrive, to check that appending does not jump the
    // view.
    const int before = bar->value();
    gate->release();
    // 50 rows from page 1 plus 10 from page 2 give 60.
    ASSERT_TRUE(waitFor([&] { return list()->state().items.size() == 60u; }));
    drain();
    EXPECT_TRUE(listPage()->bottomBar()->isVisible());
    EXPECT_EQ(listPage()->rowsModel()->rowCount(), 60);
    // One pixel of slack is allowed for the row insertion.
    EXPECT_GE(bar->value(), before - 1);  // rows were inserted, the position kept
}

TEST_F(StockListPageTest, FilterChipsApplyGroupsAndTheBadgeClearsEverything) {
    scriptOptions();
    service.on("GET", "/api/stocks", TestService::json(200, page(false, richRows(1, 3))));
    openLoaded();
    click(listPage()->filterButton());
    ASSERT_TRUE(waitFor([&] { return findVisible<FilterSheet>(QStringLiteral("filterSheet")) != nullptr; }));
    auto* sheet = findVisible<FilterSheet>(QStringLiteral("filterSheet"));
    // The chips appear once the groups reply is in; three groups give three chips.
    ASSERT_TRUE(waitFor([&] { return sheet->chips().size() == 3; }));
    // With nothing picked the button reads "Apply All"; after a pick it reads "Apply".
    EXPECT_EQ(static_cast<QAbstractButton*>(sheet->applyButton())->findChild<QLabel*>()->text(), "Apply All");
    // Chips 0 and 2 stand for groups 3 and 5 in reply order, so the request carries group_ids[0]=3
    // and group_ids[1]=5, the brackets percent-encoded as %5B and %5D.
    click(sheet->chips()[0]);
    click(sheet->chips()[2]);
    EXPECT_TRUE(sheet->resetButton()->isVisible());
    EXPECT_EQ(sheet->applyButton()->findChild<QLabel*>()->text(), "Apply");
    screenshot(QStringLiteral("filter_sheet"));
    // Clearing the log makes index 0 the request sent by Apply.
    service.clearRequests();
    click(sheet->applyButton());
    ASSERT_TRUE(waitFor([&] { return stockRequests().size() == 1 && !list()->state().loading; }));
    EXPECT_EQ(stockRequests()[0], kFirst + "&group_ids%5B0%5D=3&group_ids%5B1%5D=5");
    drain();
    EXPECT_TRUE(listPage()->clearBadge()->isVisible());
    // With a filter applied the filter button turns solid blue and the clear badge shows.
    EXPECT_EQ(listPage()->filterButton()->background(), QColor(0xFF007AFF));

    // A keyword from the results page shows the banner; the badge clears it too.
    runTask(list()->search(QStringLiteral("cola")));
    drain();
    ASSERT_NE(findVisible(QStringLiteral("searchBanner")), nullptr);
    EXPECT_EQ(findVisible<QLabel>(QStringLiteral("searchBannerText"))->text(), "Search results for \"cola\"");
    screenshot(QStringLiteral("stock_list_badge_and_banner"));
    service.clearRequests();
    // The badge clears filters and keyword together, so the next request is the bare first-page
    // line.
    click(listPage()->clearBadge());
    ASSERT_TRUE(waitFor([&] { return stockRequests().size() == 1 && !list()->state().loading; }));
    EXPECT_EQ(stockRequests()[0], kFirst);
    EXPECT_EQ(list()->state().keyword, std::nullopt);
    EXPECT_FALSE(filters()->hasAnySelection());
    drain();
    EXPECT_FALSE(listPage()->clearBadge()->isVisible());
    EXPECT_EQ(findVisible(QStringLiteral("searchBanner")), nullptr);
}

TEST_F(StockListPageTest, BannerClearDropsTheKeywordAndKeepsFilters) {
    scriptOptions();
    // Every stock request answers with no rows, so the "noItems" view shows while the banner is
    // still up.
    service.on("GET", "/api/stocks", TestService::json(200, page(false, {})));
    openLoaded();
    runTask(list()->applyFilters({4}, {}));
    runTask(list()->search(QStringLiteral("zz")));
    drain();
    EXPECT_NE(findVisible(QStringLiteral("noItems")), nullptr);
    service.clearRequests();
    // The banner's clear button drops only the keyword; the request still carries group 4.
    click(findVisible(QStringLiteral("searchBannerClear")));
    ASSERT_TRUE(waitFor([&] { return stockRequests().size() == 1 && !list()->state().loading; }));
    EXPECT_EQ(stockRequests()[0], kFirst + "&group_ids%5B0%5D=4");
}

TEST_F(StockListPageTest, LocationPagesSelectCountAndSearch) {
    scriptOptions();
    service.on("GET", "/api/stocks", TestService::json(200, page(false, richRows(1, 3))));
    openLoaded();
    // Loads the filter options before the location page opens, so its boxes can be enabled.
    runTask(filters()->ensureLoaded());
    navigator->push(new SelectLocationPage(5));
    drain();
    auto* locations = qobject_cast<SelectLocationPage*>(navigator->currentPage());
    ASSERT_NE(locations, nullptr);
    // The "All" box stays disabled until the locations are in.
    ASSERT_TRUE(waitFor([&] { return locations->allBox()->isEnabled(); }));
    EXPECT_FALSE(locations->applyButton()->isEnabled());
    // Apply is disabled while nothing is picked.
    EXPECT_EQ(locations->countLabel()->text(), "0 location selected");
    click(locations->allBox());
    // "All" picks every location: 3.
    EXPECT_EQ(locations->countLabel()->text(), "3 location selected");
    EXPECT_TRUE(locations->applyButton()->isEnabled());
    // The chip "Drinks" shows its one location; unticking "All" there keeps the others.
    ASSERT_GE(locations->chips().size(), 2);
    // Per the comment above, chip 1 is "Drinks", which holds location 1 only; that one is already
    // picked, so "All" shows checked here.
    click(locations->chips()[1]);
    EXPECT_TRUE(locations->allBox()->isChecked());
    // Unticking "All" in the Drinks view removes only location 1, leaving 2 and 3: "2 location
    // selected".
    click(locations->allBox());
    EXPECT_EQ(locations->countLabel()->text(), "2 location selected");
    click(locations->chips()[0]);
    screenshot(QStringLiteral("select_location_page"));

    // Search " sto ": names containing it, ignoring case; Apply replaces the choice.
    click(locations->searchButton());
    auto* search = qobject_cast<LocationSearchPage*>(navigator->currentPage());
    ASSERT_NE(search, nullptr);
    // The spaces around "sto" are trimmed and case is ignored: "Main Store" and "STOCK ROOM"
    // match, "S-tore" does not, giving two boxes.
    search->field()->setText(QStringLiteral(" sto "));
    QTest::keyClick(search->field(), Qt::Key_Return);
    drain();
    auto boxes = search->body()->findChildren<QCheckBox*>();
    ASSERT_EQ(boxes.size(), 2);
    // Box 1 is "STOCK ROOM", location 2; Apply replaces the earlier choice of 2 and 3 with just 2,
    // hence location_ids[0]=2.
    click(boxes[1]);
    screenshot(QStringLiteral("location_search_page"));
    service.clearRequests();
    click(search->applyButton());
    ASSERT_TRUE(waitFor([&] { return stockRequests().size() == 1 && !list()->state().loading; }));
    EXPECT_EQ(stockRequests()[0], kFirst + "&location_ids%5B0%5D=2");
    EXPECT_EQ(filters()->state().selectedLocationIds, (OrderedIdSet{2}));
    drain();
    // Apply returns past both location pages to the list.
    EXPECT_EQ(navigator->currentPage(), listPage());
}

TEST_F(StockListPageTest, RefusedRemovalShowsTheServiceMessage) {
    scriptOptions();
    service.on("GET", "/api/stocks", TestService::json(200, page(false, richRows(1, 2))));
    // The removal answers with HTTP 200 but an error status in the body; the page must treat that
    // as a refusal.
    service.on("DELETE", "/api/stocks",
               TestService::json(200, R"({"response": {"status": "error", "message": "Stock is in an audit"}})"));
    openLoaded();
    auto* card = qobject_cast<StockCard*>(listPage()->listView()->rowWidget(0));
    ASSERT_NE(card, nullptr);
    // "Remove" sits inside the card's open part, so the card is opened first.
    card->card()->setExpanded(true);
    drain();
    click(card->removeButton());
    ASSERT_TRUE(waitFor([&] { return findVisible(QStringLiteral("removeStockSheet")) != nullptr; }));
    EXPECT_EQ(findVisible<QLabel>(QStringLiteral("removeQuestion"))->text(),
              "Are you sure want to remove \"STK-1\" from your stock?");
    screenshot(QStringLiteral("remove_stock_sheet"));
    click(findVisible(QStringLiteral("removeConfirm")));
    ASSERT_TRUE(waitFor([&] { return list()->state().error.has_value(); }));
    drain();
    // A refused removal keeps both rows in the holder.
    EXPECT_EQ(list()->state().items.size(), 2u);
    // The service message lands in the error label, and the same text also comes up in a toast
    // prefixed with "Failed to remove:".
    EXPECT_EQ(listPage()->body()->currentWidget(), static_cast<QWidget*>(listPage()->errorLabel()));
    EXPECT_EQ(listPage()->errorLabel()->text(), "Stock is in an audit");
    EXPECT_TRUE(toastShown(QStringLiteral("Failed to remove: Stock is in an audit")));
}

// Real mouse clicks on a card of the list: each tap does one thing. The
// thumbnail opens the photo page and leaves the card as it was; the header
// and its arrow open and close it; "Remove" asks and leaves it open.
TEST_F(StockListPageTest, OneTapOnACardDoesOneThing) {
    scriptOptions();
    service.on("GET", "/api/stocks", TestService::json(200, page(false, richRows(1, 2))));
    openLoaded();
    auto* row = qobject_cast<StockCard*>(listPage()->listView()->rowWidget(0));
    ASSERT_NE(row, nullptr);
    // A QPointer, so the checks at each step can tell if the card was destroyed while the photo
    // page was on top.
    const QPointer<StockManagementCard> card = row->card();
    ASSERT_TRUE(card->thumbnail()->isTappable());  // the default picture, with both ids: an upload
    // Finds a card child by object name, for parts without their own accessor.
    const auto child = [&](const char* name) { return card->findChild<QWidget*>(QString::fromLatin1(name)); };
    struct Step {
        const char* what;
        // A function rather than a widget pointer, so the target is looked up when clicked, after
        // any earlier step has changed the card.
        std::function<QWidget*()> target;
        bool expanded;
        bool photoPage;
    };
    // The steps run in order and each one starts from the state the step before left: closed,
    // opened by the code, still open after the thumbnail, closed by the arrow, opened by the RFID,
    // kept open by Remove.
    const Step steps[] = {
        {"thumbnail of a closed card", [&] { return static_cast<QWidget*>(card->thumbnail()); }, false, true},
        {"code in the header", [&] { return static_cast<QWidget*>(card->titleLabel()); }, true, false},
        {"thumbnail of an open card", [&] { return static_cast<QWidget*>(card->thumbnail()); }, true, true},
        {"arrow", [&] { return child("expandArrow"); }, false, false},
        {"RFID code in the header", [&] { return child("stockRfid"); }, true, false},
        {"Remove", [&] { return static_cast<QWidget*>(row->removeButton()); }, true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(card);
        click(step.target());
        EXPECT_EQ(card->isExpanded(), step.expanded);
        EXPECT_EQ(qobject_cast<PhotoPreviewPage*>(navigator->currentPage()) != nullptr, step.photoPage);
        // The photo page is popped so the next step clicks on the list again.
        if (step.photoPage) {
            navigator->pop();
            drain();
        }
    }
    // The last step was "Remove", which leaves its sheet up.
    EXPECT_NE(findVisible(QStringLiteral("removeStockSheet")), nullptr);  // the last tap's own action
}

TEST_F(StockListPageTest, ScanNeedsAConnectedReaderAndHandsOverTheAppliedSelection) {
    scriptOptions();
    service.on("GET", "/api/stocks", TestService::json(200, page(false, richRows(1, 2))));
    openLoaded();
    click(listPage()->scanButton());
    // With no reader connected, the scan button raises a dialog instead of pushing a page.
    auto* dialog = qobject_cast<DialogRoute*>(navigator->topWidget());
    ASSERT_NE(dialog, nullptr);
    screenshot(QStringLiteral("device_not_connected"));
    ASSERT_EQ(dialog->actionButtons().size(), 2);
    // The second action pushes the device page; it is popped straight back.
    click(dialog->actionButtons()[1]);  // "Connect Device"
    drain();
    EXPECT_EQ(pageNameOf(navigator->currentPage()), "DevicePage");
    navigator->pop();
    drain();

    // A connected simulated reader: "/audit_scan" with the applied filters.
    auto reader = env.bleCentral->addReader();
    auto link = env.container().read(deviceConnectionProvider);
    link->connectToDevice(BleDevice{reader->remoteId(), QStringLiteral("VH88"), reader});
    // Moves the test clock 200 ms on so the connection can finish before the status is asserted.
    env.clock().advance(std::chrono::milliseconds(200));
    ASSERT_EQ(link->state().connectionStatus, ConnectionStatus::connected);
    runTask(list()->applyFilters({3}, {}));
    runTask(list()->search(QStringLiteral("k")));
    drain();
    click(listPage()->scanButton());
    EXPECT_EQ(pageNameOf(navigator->currentPage()), "AuditScanPage");
    auto* scan = qobject_cast<AuditScanPage*>(navigator->currentPage());
    ASSERT_NE(scan, nullptr);
    // The scan page gets stock taking 5, the applied group 3, no locations and keyword "k".
    EXPECT_EQ(scan->args(), AuditScanArgs(5, {3}, {}, QStringLiteral("k")));
    // Releases the connection so it does not outlive the test.
    link->dispose();
}

// One row of the back rule table: how the page was opened, what the back action must set the
// dashboard flag to, and where it must land.
struct BackCase {
    const char* name;
    bool fromHome;
    bool somethingBeneath;
    bool scanOnly;
    bool showDashboard;
    bool stackCleared;
    bool windowBack;  // the window's back control shows ("Back" is not on screen)
};

// The back action by Esc, and by the window's back control where it shows:
// both run the page's own rule (the page cannot be popped directly).
class BackRules : public StockListPageTest, public ::testing::WithParamInterface<std::tuple<BackCase, bool>> {};

TEST_P(BackRules, BackFollowsTheOpener) {
    const auto& [c, byControl] = GetParam();
    service.on("GET", "/api/stocks", TestService::json(200, page(false, richRows(1, 2))));
    // With nothing beneath, noRoute() removes every route, so the list page is the only one on the
    // stack.
    if (!c.somethingBeneath) {
        navigator->pushNamedAndRemoveUntil(QStringLiteral("/stock-list"), noRoute(),
                                           QVariant::fromValue(StockListArgs{5, c.fromHome}));
        drain();
        ASSERT_TRUE(waitFor([&] { return stockRequests().size() >= 2 && !list()->state().loading; }));
        drain();
    } else {
        openLoaded(c.fromHome);
    }
    if (c.scanOnly) listPage()->enableScanOnly();
    drain();
    // The flag is set to the opposite of the expected outcome, so the check after the back action
    // proves the action set it.
    env.container().read(homeProvider)->setShowDashboard(!c.showDashboard);
    // The page's own "Back" shows only when opened from home and not in scan-only mode.
    EXPECT_EQ(listPage()->backButton()->isVisible(), c.fromHome && !c.scanOnly);
    EXPECT_EQ(listPage()->windowBackButton()->isVisible(), c.windowBack);
    if (byControl) {
        // When the window control is hidden there is nothing to click; the Esc run of the same
        // case covers it.
        if (!c.windowBack) return;  // "Back" is the way out; no second control
        // The control's box in page coordinates must sit within the left quarter and the top
        // sixth.
        const QRect box(listPage()->windowBackButton()->mapTo(listPage(), QPoint(0, 0)),
                        listPage()->windowBackButton()->size());
        EXPECT_LT(box.right(), listPage()->width() / 4) << "at the top left";
        EXPECT_LT(box.bottom(), listPage()->height() / 6);
        click(listPage()->windowBackButton());
    } else {
        QTest::keyClick(listPage(), Qt::Key_Escape);  // the back action
    }
    drain();
    EXPECT_EQ(env.container().read(homeProvider)->state().showDashboard, c.showDashboard);
    // A cleared stack ends on the dashboard page alone, depth 1; otherwise the back action pops to
    // the page beneath.
    EXPECT_EQ(pageNameOf(navigator->currentPage()), c.stackCleared ? "DashboardPage" : "BasePage");
    if (c.stackCleared) {
        EXPECT_EQ(navigator->depth(), 1);
    }
}

// Four cases times two ways of going back give eight tests, named like "from_home_by_escape".
INSTANTIATE_TEST_SUITE_P(
    Table, BackRules,
    ::testing::Combine(::testing::Values(BackCase{"from_home", true, true, false, true, false, false},
                                         BackCase{"from_home_nothing_beneath", true, false, false, true, true, false},
                                         BackCase{"from_elsewhere", false, true, false, false, true, true},
                                         BackCase{"after_an_import", true, true, true, false, true, true}),
                       ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_by_control" : "_by_escape");
    });

TEST_F(StockListPageTest, BackControlShowsWhileTheBarIsHidden) {
    // No rows: no bottom bar, so no "Back" either; the window's control stays.
    service.on("GET", "/api/stocks", TestService::json(200, page(false, {})));
    openLoaded(true);
    EXPECT_FALSE(listPage()->bottomBar()->isVisible());
    EXPECT_TRUE(listPage()->windowBackButton()->isVisible());
    screenshot(QStringLiteral("stock_list_empty_with_back_control"));
}

TEST_F(StockListPageTest, ScanOnlyModeDropsTheWayBack) {
    service.on("GET", "/api/stocks", TestService::json(200, page(false, richRows(1, 2))));
    openLoaded(true);
    EXPECT_TRUE(listPage()->backButton()->isVisible());
    listPage()->enableScanOnly();
    drain();
    EXPECT_FALSE(listPage()->backButton()->isVisible());
    // In scan-only mode the exit clears the stack down to one page and turns the dashboard flag
    // off.
    listPage()->exitToHomeByMode();
    drain();
    EXPECT_FALSE(env.container().read(homeProvider)->state().showDashboard);
    EXPECT_EQ(navigator->depth(), 1);
}

TEST_F(StockListPageTest, WideWindowKeepsTheListInACentredColumn) {
    service.on("GET", "/api/stocks", TestService::json(200, page(false, richRows(1, 5))));
    openLoaded();
    // At 1400 wide a centred 1100 column leaves (1400 - 1100) / 2 = 150 on each side.
    ui->resize(QSize(1400, 800));
    drain();
    QWidget* row = listPage()->listView()->rowWidget(0);
    ASSERT_NE(row, nullptr);
    // A centred column 1100 wide less the list's own side inset.
    const int left = row->mapTo(listPage(), QPoint(0, 0)).x();
    // The list's side inset is whatever lies beyond the 150 margin; with an inset of 16 the row
    // would be 1100 - 32 = 1068 wide.
    const int inset = left - 150;
    EXPECT_GT(inset, 0);
    EXPECT_LT(inset, 40);
    EXPECT_EQ(row->width(), 1100 - 2 * inset);
    screenshot(QStringLiteral("stock_list_wide"));
}

TEST_F(StockListPageTest, ReopeningRightAfterClosingKeepsWhatTheOpenerApplied) {
    service.on("GET", "/api/stocks", TestService::json(200, page(false, richRows(1, 2))));
    openLoaded();
    // The results page: back to the first route, a new list page, its filters and keyword.
    navigator->popUntil([](const RouteInfo& r) { return r.isFirst(); });
    navigator->pushNamed(QStringLiteral("/stock-list"), QVariant::fromValue(StockListArgs{5, false}));
    // Not awaited here, so these requests may overlap with the new page's own first-frame load.
    runDetached(list()->applyFilters({3}, {}));
    runDetached(list()->search(QStringLiteral("x")));
    drain();
    ASSERT_TRUE(waitFor([&] { return !list()->state().loading; }));
    // Extra drains let any late first-frame refresh run; it must not undo what was applied.
    for (int i = 0; i < 20; ++i) drain();
    ASSERT_TRUE(waitFor([&] { return !list()->state().loading; }));
    EXPECT_EQ(list()->state().selectedGroupIds, (OrderedIdSet{3}));
    EXPECT_EQ(list()->state().keyword, "x");
    const auto lines = stockRequests();
    // The last request carries the keyword before the group filter.
    EXPECT_EQ(lines.back(), kFirst + "&keyword=x&group_ids%5B0%5D=3");
}

TEST_F(StockListPageTest, OfTheTwoFirstRequestsOnlyTheSecondReplyShows) {
    // The first reply ("OLD") is held; the second ("NEW") is answered at once.
    auto gate = std::make_shared<ReplyGate>();
    service.enqueue("GET", "/api/stocks", TestService::json(200, page(false, {stock(1, "OLD")})).heldBy(gate));
    service.enqueue("GET", "/api/stocks", TestService::json(200, page(false, {stock(2, "NEW")})));
    // The holder's own first load reaches the service before the page's
    // first-frame refresh is sent, so the held reply is the older request's
    // (two requests in flight at once may arrive in either order).
    list();
    // Waits until that first request has reached the service, so the page's refresh is the second
    // one.
    ASSERT_TRUE(waitFor([&] { return service.requestCount() >= 1; }));
    openStockList();
    ASSERT_TRUE(waitFor([&] { return list()->state().items.size() == 1 && !list()->state().loading; }));
    // Releases the older reply only after the newer one is shown.
    gate->release();
    ASSERT_TRUE(waitFor([&] { return service.requestCount() >= 2; }));
    // About 250 ms for the stale reply to arrive and be dropped.
    for (int i = 0; i < 50; ++i) QTest::qWait(5);
    // The older reply, arriving last, must not replace the newer rows.
    EXPECT_EQ(list()->state().items[0].coreData.code, "NEW");
}

}  // namespace
}  // namespace stocura::testing
