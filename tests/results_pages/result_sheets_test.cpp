// The paged result sheets and the unknown RFIDs sheet, opened the way the
// results page opens them, over the test service.
#include "results_page_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QScrollBar>

#include "features/audit/ui/widgets/results/expand_arrow.h"
#include "features/audit/ui/widgets/results/expandable_stock_card.h"
#include "features/audit/ui/widgets/results/filtered_items_sheet.h"
#include "features/audit/ui/widgets/results/location_group_stocks_sheet.h"
#include "features/audit/ui/widgets/results/stock_card_list.h"
#include "features/audit/ui/widgets/results/unknown_rfid_row.h"
#include "features/audit/ui/widgets/results/unknown_rfids_sheet.h"

using namespace stocura;
using namespace stocura::results;
using namespace stocura::testing;
using namespace stocura::testing::replies;

namespace {

using Lines = std::vector<std::string>;
using Body = PagedResultSheet::Body;

// Builds `count` items with ids from `from` up to `from + count - 1`, each with code "C-<id>".
// `status` is inserted as raw JSON, which is why the default carries its own quotes. The replace
// below finds the 6-character `"code"` key and inserts group and location keys just before it.
// Each string from `item` must therefore contain that key, or `find` returns npos and `replace`
// throws std::out_of_range.
std::vector<std::string> items(int from, int count, const std::string& status = R"("missing")") {
    std::vector<std::string> out;
    for (int i = from; i < from + count; ++i) out.push_back(item(i, "C-" + std::to_string(i), status));
    // Something to open: group and location.
    for (auto& s : out) s.replace(s.find(R"("code")"), 6, R"("group": "G", "location": "L", "code")");
    return out;
}

// Each test builds its sheet directly with `open` and then drives it through its scroll bar and
// the test service's recorded requests.
class ResultSheetsTest : public ResultsPageTest {
protected:
    // The constructor arguments are copied by value into the new sheet. The sheet is shown through
    // the same path the results page uses, and posted events are drained so its first load has
    // started before the pointer is returned.
    template <class Sheet, class... Args>
    Sheet* open(Args... args) {
        auto* sheet = new Sheet(args...);
        showResultSheet(navigator, sheet);
        drain();
        return sheet;
    }
    // Scrolls as a burst of wheel steps would: many value changes in a row.
    static void scrollBurst(PagedResultSheet* sheet, double fraction) {
        QScrollBar* bar = sheet->list()->verticalScrollBar();
        // The target comes from the scroll maximum at call time. For example, a maximum of 600
        // with fraction 0.45 gives 270, so the loop sets 0, 3, …, 267 and then 270: about 90 value
        // changes. If the bar is already past the target, the loop does nothing and the last call
        // moves it back down.
        const int target = static_cast<int>(bar->maximum() * fraction);
        for (int v = bar->value(); v <= target; v += 3) bar->setValue(v);
        bar->setValue(target);
    }
    // Counts recorded requests whose path ends with `suffix`, whatever their query.
    int requestsFor(const QString& suffix) const {
        int n = 0;
        for (const auto& r : service.requests()) n += r.path.endsWith(suffix) ? 1 : 0;
        return n;
    }
};

// For the filtered sheet, loading beats items and an error beats items. The list is shown only
// when the sheet is neither loading nor failed.
TEST_F(ResultSheetsTest, FilteredSheetBodyPrecedence) {
    struct Case {
        const char* name;
        ScanDetailsState state;
        Body body;
    };
    ScanDetailsState loadingWithItems;
    loadingWithItems.isLoading = true;
    loadingWithItems.allItems = {StockItem{}};
    ScanDetailsState errorWithItems;
    errorWithItems.error = QStringLiteral("Server exploded");
    errorWithItems.allItems = {StockItem{}};
    ScanDetailsState empty;
    ScanDetailsState listed;
    listed.allItems = {StockItem{}};
    const Case cases[] = {{"loading wins", loadingWithItems, Body::spinner},
                          {"error over items", errorWithItems, Body::error},
                          {"no items", empty, Body::empty},
                          {"items", listed, Body::list}};
    // Every request gets the same reply, so the sheet's own load cannot change the states passed
    // to `bodyFor`.
    service.setHandler([](const RecordedRequest&) { return TestService::json(200, details(5, 1, 1, {})); });
    auto* sheet = open<FilteredItemsSheet>(QStringLiteral("Match items"), 5, QStringLiteral("match"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sheet->bodyFor(c.state), c.body);
    }
}

// Unlike the filtered sheet, the location sheet keeps showing its list while loading or after an
// error once it has items. A spinner or an error appears only with no items.
TEST_F(ResultSheetsTest, LocationGroupSheetBodyPrecedence) {
    struct Case {
        const char* name;
        bool loading;
        bool error;
        bool items;
        Body body;
    };
    const Case cases[] = {{"loading, none", true, false, false, Body::spinner},
                          {"error, none", false, true, false, Body::error},
                          {"error keeps items", false, true, true, Body::list},
                          {"loading with items", true, false, true, Body::list},
                          {"nothing", false, false, false, Body::empty}};
    service.setHandler([](const RecordedRequest&) { return TestService::json(200, paged(false, {})); });
    auto* sheet = open<LocationGroupStocksSheet>(QStringLiteral("Front"), 5, std::optional<std::int64_t>(4),
                                                 std::optional<std::int64_t>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanDetailsState s;
        s.isLoading = c.loading;
        if (c.error) s.error = QStringLiteral("x");
        if (c.items) s.allItems = {StockItem{}};
        EXPECT_EQ(sheet->bodyFor(s), c.body);
    }
}

// The held page-2 reply keeps the load in flight, so `isLoadingMore` can be seen and repeated
// bursts can be shown to ask nothing more.
TEST_F(ResultSheetsTest, FilteredSheetAsksPageTwoOnceAtHalfTheExtentUnderABurst) {
    auto gate = std::make_shared<ReplyGate>();
    service.enqueue("GET", "/api/scans/5", TestService::json(200, details(5, 1, 3, items(1, 10))));
    service.enqueue("GET", "/api/scans/5", TestService::json(200, details(5, 2, 3, items(11, 10))).heldBy(gate));
    auto* sheet = open<FilteredItemsSheet>(QStringLiteral("Missing items"), 5, QStringLiteral("missing"));
    ASSERT_TRUE(waitUntil([&] { return sheet->list()->cardCount() == 10; }));
    EXPECT_EQ(service.requestCount(), 1);
    scrollBurst(sheet, 0.45);
    drain();
    // A burst up to 45 % of the extent stays below the threshold, so only the first page has been
    // asked.
    EXPECT_EQ(service.requestCount(), 1);
    scrollBurst(sheet, 0.5);
    scrollBurst(sheet, 0.9);
    ASSERT_TRUE(service.waitForRequests(2));
    drain();
    EXPECT_TRUE(sheet->list()->isLoadingMore());
    screenshot("filtered_items_sheet_loading_more");
    gate->release();
    ASSERT_TRUE(waitUntil([&] { return sheet->list()->cardCount() == 20; }));
    // Exactly two request lines: the bursts to 50 % and 90 % together asked page 2 once.
    EXPECT_EQ(requestLines(service), (Lines{"GET /api/scans/5?type=missing&page=1&per_page=10",
                                            "GET /api/scans/5?type=missing&page=2&per_page=10"}));
    EXPECT_FALSE(sheet->isLoadMorePending());
}

// The three queued replies are used in order: page 1 with more to come, a failing page 2, then a
// final page 2 with three items.
TEST_F(ResultSheetsTest, LocationSheetAsksAtEightyPercentAndKeepsItsListAfterAFailedPage) {
    const QString path = QStringLiteral("/api/scans/5/by-locations-and-groups/stocks");
    service.enqueue("GET", path, TestService::json(200, paged(true, items(1, 10))));
    service.enqueue("GET", path, TestService::json(500, R"({"message": "Server exploded"})"));
    service.enqueue("GET", path, TestService::json(200, paged(false, items(11, 3))));
    auto* sheet = open<LocationGroupStocksSheet>(QStringLiteral("Front"), 5, std::optional<std::int64_t>(4),
                                                 std::optional<std::int64_t>());
    ASSERT_TRUE(waitUntil([&] { return sheet->list()->cardCount() == 10; }));
    // 70 % is below the location sheet's 80 % threshold, so no second request goes out.
    scrollBurst(sheet, 0.7);
    drain();
    EXPECT_EQ(service.requestCount(), 1);
    scrollBurst(sheet, 0.85);
    // Waits until the failed request has been answered, not just sent, so the state checked below
    // is the one after the failure.
    ASSERT_TRUE(waitUntil([&] { return service.requestCount() == 2 && !sheet->holder()->state().isLoadingMore; }));
    // Extra event rounds give any automatic retry the chance to appear in the request count.
    for (int i = 0; i < 10; ++i) drain();
    // The failed page: the list stays, nothing is asked again by itself.
    EXPECT_EQ(sheet->body(), Body::list);
    EXPECT_EQ(service.requestCount(), 2);
    // The next scroll past 80 % asks for the same page again.
    sheet->list()->verticalScrollBar()->setValue(0);
    scrollBurst(sheet, 0.9);
    ASSERT_TRUE(waitUntil([&] { return sheet->list()->cardCount() == 13; }));
    EXPECT_EQ(requestLines(service), (Lines{"GET " + path.toStdString() + "?location_id=4&page=1&per_page=10",
                                            "GET " + path.toStdString() + "?location_id=4&page=2&per_page=10",
                                            "GET " + path.toStdString() + "?location_id=4&page=2&per_page=10"}));
}

TEST_F(ResultSheetsTest, AShortFirstPageLoadsTheNextWithoutScrollingAndAFailingOneIsAskedOnce) {
    // Two rows do not fill the sheet: nothing can be scrolled.
    service.enqueue("GET", "/api/scans/5", TestService::json(200, details(5, 1, 3, items(1, 2))));
    service.enqueue("GET", "/api/scans/5", TestService::json(200, details(5, 2, 3, items(3, 2))));
    service.enqueue("GET", "/api/scans/5", TestService::json(500, R"({"message": "Server exploded"})"));
    auto* sheet = open<FilteredItemsSheet>(QStringLiteral("Match items"), 5, QStringLiteral("match"));
    // Page 1 (2 rows) cannot fill the view, so pages 2 and 3 are asked without scrolling. Page 3
    // gets the 500.
    ASSERT_TRUE(waitUntil([&] { return service.requestCount() == 3 && !sheet->isLoadMorePending(); }));
    // Twenty rounds of draining plus 5 ms waits give a looping loader time to send more requests,
    // if it would.
    for (int i = 0; i < 20; ++i) {
        drain();
        QTest::qWait(5);
    }
    EXPECT_EQ(service.requestCount(), 3);  // page 3 failed: asked once, not in a loop
    EXPECT_EQ(sheet->body(), Body::error);
    click("SheetCloseButton");

    // The location sheet: its failed page keeps the list, still not asked again.
    service.clearRequests();
    const QString path = QStringLiteral("/api/scans/5/by-locations-and-groups/stocks");
    service.enqueue("GET", path, TestService::json(200, paged(true, items(1, 2))));
    service.enqueue("GET", path, TestService::json(500, R"({"message": "Server exploded"})"));
    auto* other = open<LocationGroupStocksSheet>(QStringLiteral("Front"), 5, std::optional<std::int64_t>(4),
                                                 std::optional<std::int64_t>());
    ASSERT_TRUE(waitUntil([&] { return service.requestCount() == 2 && !other->holder()->state().isLoadingMore; }));
    for (int i = 0; i < 20; ++i) {
        drain();
        QTest::qWait(5);
    }
    EXPECT_EQ(service.requestCount(), 2);
    // The two cards from page 1 remain after the failed page 2.
    EXPECT_EQ(other->list()->cardCount(), 2);
}

TEST_F(ResultSheetsTest, ArrowsFlipPerCardAndReopeningStartsAtPageOne) {
    service.on("GET", "/api/scans/5", TestService::json(200, details(5, 1, 1, items(1, 3))));
    auto* sheet = open<FilteredItemsSheet>(QStringLiteral("Missing items"), 5, QStringLiteral("missing"));
    ASSERT_TRUE(waitUntil([&] { return sheet->list()->cardCount() == 3; }));
    ExpandableStockCard* first = sheet->list()->cardAt(0);
    ExpandableStockCard* second = sheet->list()->cardAt(1);
    const auto arrowOf = [](ExpandableStockCard* c) { return c->findChild<ExpandArrow*>(); };
    click(first->tile());
    EXPECT_TRUE(sheet->isMarkedExpanded(first->item().id));
    EXPECT_TRUE(arrowOf(first)->pointsUp());
    EXPECT_FALSE(arrowOf(second)->pointsUp());
    EXPECT_TRUE(first->isExpanded());
    screenshot("filtered_items_sheet_open_card");
    click(first->tile());
    EXPECT_FALSE(arrowOf(first)->pointsUp());

    // Only the address is kept, to compare with the reopened sheet's holder; it is never
    // dereferenced after the close.
    const auto firstHolder = sheet->holder().get();
    click("SheetCloseButton");
    ASSERT_TRUE(waitUntil([&] { return root->findChildren<FilteredItemsSheet*>().isEmpty(); }));
    const int before = service.requestCount();
    // Before it is shown, a fresh sheet has no cards and shows the spinner, so nothing carries
    // over from the closed one.
    auto* again = new FilteredItemsSheet(QStringLiteral("Missing items"), 5, QStringLiteral("missing"));
    EXPECT_EQ(again->body(), Body::spinner);
    EXPECT_EQ(again->list()->cardCount(), 0);
    showResultSheet(navigator, again);
    ASSERT_TRUE(waitUntil([&] { return again->list()->cardCount() == 3; }));
    const Lines lines = requestLines(service);
    ASSERT_GT(lines.size(), static_cast<std::size_t>(before));
    // The first request after reopening is page 1 again, not the page the closed sheet stopped at.
    EXPECT_EQ(lines.at(before), "GET /api/scans/5?type=missing&page=1&per_page=10");
    // A new holder for the reopened sheet means its loaded pages and open cards start over.
    EXPECT_NE(again->holder().get(), firstHolder);
}

// The empty and error cases each open a new sheet and close it before the next case, so `find`
// sees only one "SheetMessage".
TEST_F(ResultSheetsTest, UnknownSheetEmptyErrorAndCopying) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        QString kind;
        QString message;
    };
    const Case cases[] = {
        {"empty", TestService::envelope("[]"), "empty", "No items found"},
        {"error", TestService::json(500, R"({"message": "Server exploded"})"), "error",
         "Error: Exception: Server exploded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.on("GET", "/api/scans/5/unknown-rfids", c.reply);
        auto* sheet = open<UnknownRfidsSheet>(QStringLiteral("Unknown items"), 5);
        ASSERT_TRUE(waitUntil([&] { return !sheet->isLoading(); }));
        EXPECT_EQ(sheet->contentKind(), c.kind);
        auto* message = find<QLabel>("SheetMessage");
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text(), c.message);
        if (c.kind == "error") screenshot("unknown_rfids_sheet_error");
        click("SheetCloseButton");
    }

    installWidgetPorts();
    service.on("GET", "/api/scans/5/unknown-rfids", TestService::envelope(R"(["E2001", "E2002"])"));
    auto* sheet = open<UnknownRfidsSheet>(QStringLiteral("Unknown items"), 5);
    ASSERT_TRUE(waitUntil([&] { return sheet->contentKind() == "list"; }));
    const QList<UnknownRfidRow*> rows = sheet->listView()->findChildren<UnknownRfidRow*>();
    ASSERT_EQ(rows.size(), 2);
    // Row order in `findChildren` is not relied on; the row is picked by its RFID.
    UnknownRfidRow* second = rows.at(0)->rfid() == "E2002" ? rows.at(0) : rows.at(1);
    // The clipboard is cleared before each click, so both clicks must copy on their own. Two
    // clicks give the two toasts checked below.
    for (int i = 0; i < 2; ++i) {
        QGuiApplication::clipboard()->clear();
        // Clicking 10 px from the left edge at mid-height hits the row itself, away from the pill.
        QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(10, second->height() / 2));
        drain();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "E2002");
    }
    EXPECT_EQ(overlay->toastCount(), 2);
    // The pill does not copy.
    QGuiApplication::clipboard()->clear();
    // A click at the pill's centre leaves the cleared clipboard empty.
    QTest::mouseClick(second, Qt::LeftButton, {}, second->pillRect().center());
    drain();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
    screenshot("unknown_rfids_sheet_copied");
}

}  // namespace
