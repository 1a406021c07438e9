// The results page over the HTTPS test service: what it asks, what it shows,
// where its taps and its way back lead.
#include "results_page_fixture.h"
#include "scripted_scan_service.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>

#include "core/routes/placeholder_page.h"
#include "core/widget/custom_button.h"
#include "core/widget/reusable_confirmation_sheet.h"
#include "features/audit/data/models/scan/audit_scan_args.h"
#include "features/audit/data/models/stock_list/stock_list_args.h"
#include "features/audit/ui/pages/results/match_item_page.h"
#include "features/audit/ui/widgets/results/expandable_stock_card.h"
#include "features/audit/ui/widgets/results/filter_button.h"
#include "features/audit/ui/widgets/results/filtered_items_sheet.h"
#include "features/audit/ui/widgets/results/location_group_stocks_sheet.h"
#include "features/audit/ui/widgets/results/stock_card_list.h"
#include "features/audit/ui/widgets/results/summary_card.h"
#include "features/audit/ui/widgets/results/unknown_rfids_sheet.h"
#include "features/home/provider/home_providers.h"

using namespace stocura;
using namespace stocura::results;
using namespace stocura::testing;
using namespace stocura::testing::replies;

namespace {

using Lines = std::vector<std::string>;

class MatchItemPageTest : public ResultsPageTest {
protected:
    void SetUp() override {
        ResultsPageTest::SetUp();
        // The handler calls script.replyFor at each request, not once at SetUp, so script fields a
        // test changes after SetUp, such as groups or detailsStatus, still shape the replies.
        service.setHandler([this](const RecordedRequest& r) { return script.replyFor(r); });
    }

    // Pushes the results route with the given arguments and lets the event loop settle. It returns
    // the page now on top, or null if the top page is not a MatchItemPage.
    MatchItemPage* open(const QVariantMap& args) {
        navigator->pushNamed(QStringLiteral("/match-items"), args);
        drain();
        return page();
    }
    MatchItemPage* page() const { return qobject_cast<MatchItemPage*>(navigator->currentPage()); }
    // True once the page shows its main view and the combined list has at least one card, which
    // needs both the summary replies and the list replies to have arrived. False if waitUntil
    // gives up first.
    bool waitForMain() {
        return waitUntil([this] {
            return page() && page()->shown() == MatchItemPage::Shown::main && page()->allList()->cardCount() > 0;
        });
    }
    // The requests as a set, for checks where loads in flight together may reach the service in
    // any order. Repeated requests collapse into one entry.
    std::set<std::string> requestSet() const {
        const Lines lines = requestLines(service);
        return {lines.begin(), lines.end()};
    }
    QWidget* topSheet() const { return navigator->topRoute() ? navigator->topRoute()->widget : nullptr; }
    // Finds a widget of the given type inside the top route, which is where a sheet pushed over
    // the page lives. Null when there is no top route or no such child.
    template <class Sheet>
    Sheet* openSheet() const {
        QWidget* top = topSheet();
        return top ? top->findChild<Sheet*>() : nullptr;
    }

    // What the stock list holder of the page we returned to asked for, in
    // order: its own first load, then filters, then the keyword.
    Lines stockRequests() const {
        Lines out;
        // Keeps only lines starting with the prefix and cuts its 16 characters ("GET " is 4,
        // "/api/stocks?" is 12). That leaves only the query, e.g.
        // "stock_taking_id=12&page=1&per_page=50".
        for (const std::string& line : requestLines(service))
            if (line.rfind("GET /api/stocks?", 0) == 0) out.push_back(line.substr(16));
        return out;
    }

    // Replies for every route the page calls. Tests change its fields before open().
    ScanScript script;
};

// Scan flow arguments for scan 5 and stock taking 12 make the page load three summaries, the first
// details page, and the matched and missing stock lists, each once.
TEST_F(MatchItemPageTest, ScanFlowArgumentsLoadEverySummaryTheDetailsAndTheCombinedList) {
    open(MatchItemsArgs::forScan(5, AuditScanArgs(12, {1}, {2}, QStringLiteral("kw"))));
    ASSERT_TRUE(waitForMain());
    EXPECT_EQ(requestSet(), (std::set<std::string>{
                                "GET /api/scans/5/status-summary",
                                "GET /api/scans/5/location-summary",
                                "GET /api/scans/5/group-summary",
                                "GET /api/scans/5?page=1&per_page=100",
                                "GET /api/scans/5/by-stocks/stocks?type=matched&page=1&per_page=100",
                                "GET /api/scans/5/by-stocks/stocks?type=missing&page=1&per_page=100",
                            }));
    // Opening the results page is expected to leave the home provider's dashboard flag set.
    EXPECT_TRUE(read(homeProvider)->state().showDashboard);

    // Counts, and which can be tapped: never "Expected", never a 0.
    struct Card {
        const char* name;
        const char* count;
        bool tappable;
    };
    // Expected is never tappable even with a count of 5, and Exceed with 0 is not tappable either.
    // A chevron shows exactly when the card is tappable.
    for (const Card& c : {Card{"ExpectedSummaryCard", "5", false}, Card{"MatchSummaryCard", "3", true},
                          Card{"MissingSummaryCard", "2", true}, Card{"ExceedSummaryCard", "0", false},
                          Card{"UnknownSummaryCard", "4", true}}) {
        SCOPED_TRACE(c.name);
        auto* card = find<SummaryCard>(c.name);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->countText(), c.count);
        EXPECT_EQ(card->isTappable(), c.tappable);
        EXPECT_EQ(card->hasChevron(), c.tappable);
    }
    // Selector: "all" and "location" (a non-empty list), no "G" (empty).
    EXPECT_NE(find("ViewAllButton"), nullptr);
    EXPECT_NE(find("ViewLocationButton"), nullptr);
    EXPECT_EQ(find("ViewGroupButton"), nullptr);
    EXPECT_NE(find("ExitSessionButton"), nullptr);
    EXPECT_NE(find("SaveExportButton"), nullptr);
    EXPECT_EQ(page()->allList()->cardCount(), 3);  // A-1, A-2 (typed "matched"), M-3
    screenshot("match_items_all");

    // A 0 count does nothing on tap.
    click("ExceedSummaryCard");
    // Depth 2 is the first route plus this page: tapping the zero card pushed no sheet.
    EXPECT_EQ(navigator->depth(), 2);
}

// Cards laid out in a wide window narrow with it: the status badges stay in
// view.
TEST_F(MatchItemPageTest, CardsNarrowWithTheWindow) {
    // Lays the page out at 640 wide, then resizes the root back to its design size. Every stock
    // card must then fit within the list's viewport.
    const QSize designSize = root->size();
    root->resize(640, designSize.height());
    open(MatchItemsArgs::forScan(5, AuditScanArgs(12)));
    ASSERT_TRUE(waitForMain());
    root->resize(designSize);
    drain();
    QAbstractScrollArea* list = page()->allList();
    for (QWidget* card : list->findChildren<QWidget*>(QStringLiteral("ExpandableStockCard")))
        EXPECT_LE(card->width(), list->viewport()->width());
}

TEST_F(MatchItemPageTest, EachTappableCardOpensItsSheetWithItsRequest) {
    struct Case {
        const char* card;
        const char* title;
        const char* request;
        const char* shot;
    };
    // Sheets ask for 10 per page, where the main lists ask for 100. The unknown card's sheet calls
    // its own route with no paging.
    const Case cases[] = {
        {"MatchSummaryCard", "Match items", "GET /api/scans/5?type=match&page=1&per_page=10", "filtered_items_sheet"},
        {"MissingSummaryCard", "Missing items", "GET /api/scans/5?type=missing&page=1&per_page=10", nullptr},
        {"UnknownSummaryCard", "Unknown items", "GET /api/scans/5/unknown-rfids", "unknown_rfids_sheet"},
    };
    open(MatchItemsArgs::forScan(5, AuditScanArgs(12)));
    ASSERT_TRUE(waitForMain());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        // Requests are cleared per case so the check after the tap sees only the one the sheet
        // made.
        service.clearRequests();
        click(c.card);
        ASSERT_TRUE(service.waitForRequests(1));
        ASSERT_TRUE(waitUntil([&] { return find<QLabel>("SheetTitle") != nullptr; }));
        EXPECT_EQ(find<QLabel>("SheetTitle")->text(), c.title);
        EXPECT_EQ(requestLines(service), (Lines{c.request}));
        // Waits for the spinner to go so the screenshot shows loaded content. Its result is not
        // asserted.
        waitUntil([&] { return !find("SheetSpinner"); });
        if (c.shot) screenshot(c.shot);
        click("SheetCloseButton");
        // Closing the sheet returns the stack to the first route plus the page.
        EXPECT_EQ(navigator->depth(), 2);
    }
}

TEST_F(MatchItemPageTest, LocationRowsAreGreenWhenEvenAndOpenTheirSheetByLocationId) {
    // One group with 0 of 1 matched, so the group view has a row to tap later.
    script.groups = R"([{"id": 8, "name": "Tools", "matched": 0, "expected": 1}])";
    open(MatchItemsArgs::forScan(5, AuditScanArgs(12)));
    ASSERT_TRUE(waitForMain());
    click("ViewLocationButton");
    EXPECT_EQ(page()->selectedView(), MatchItemPage::View::location);
    const QList<QLabel*> quantities = root->findChildren<QLabel*>("AreaQuantity");
    ASSERT_EQ(quantities.size(), 2);
    // Rows read matched over expected. The full row (2 / 2) takes one colour and the short row (1
    // / 3) takes the other.
    EXPECT_EQ(quantities[0]->text(), "2 / 2");
    EXPECT_EQ(quantities[0]->palette().color(QPalette::WindowText), QColor(0xFF4CAF50));
    EXPECT_EQ(quantities[1]->text(), "1 / 3");
    EXPECT_EQ(quantities[1]->palette().color(QPalette::WindowText), QColor(0xFFF44336));
    screenshot("match_items_location");

    service.clearRequests();
    // The second location row opens its sheet filtered by that row's location id, 6, asking for 10
    // per page.
    click("LocationRow1");
    ASSERT_TRUE(service.waitForRequests(1));
    EXPECT_EQ(requestLines(service),
              (Lines{"GET /api/scans/5/by-locations-and-groups/stocks?location_id=6&page=1&per_page=10"}));
    auto* sheet = openSheet<LocationGroupStocksSheet>();
    ASSERT_NE(sheet, nullptr);
    waitUntil([&] { return sheet->list()->cardCount() == 1; });
    screenshot("location_group_sheet");
    click("SheetCloseButton");

    // The group view's first row asks by group_id 8, the id of the group set on script above.
    click("ViewGroupButton");
    service.clearRequests();
    click("GroupRow0");
    ASSERT_TRUE(service.waitForRequests(1));
    EXPECT_EQ(requestLines(service),
              (Lines{"GET /api/scans/5/by-locations-and-groups/stocks?group_id=8&page=1&per_page=10"}));
}

TEST_F(MatchItemPageTest, ArgumentTable) {
    struct Case {
        const char* name;
        QVariantMap args;
        MatchItemPage::Shown shown;
        bool exitShown;
        QList<int> groups;
    };
    // Starts from valid scan arguments and replaces groupIds with a list mixing an int, a string,
    // a double and another int.
    QVariantMap mixed = MatchItemsArgs::forScan(5, AuditScanArgs(12));
    mixed.insert("groupIds", QVariantList{1, QStringLiteral("2"), 3.5, 4});
    // Arguments with only a scan id and the given hideExitSession value, to test which kinds of
    // value count as true.
    const auto hide = [](QVariant v) {
        QVariantMap m{{"scanId", 5}};
        m.insert("hideExitSession", v);
        return m;
    };
    // Only a real boolean true hides the exit button; the string "true" and the number 1 leave it
    // shown. Arguments without a scanId make the page show noScan.
    const Case cases[] = {
        {"no scan id", QVariantMap{{"stockTakingId", 12}}, MatchItemPage::Shown::noScan, true, {}},
        {"hide: true", hide(true), MatchItemPage::Shown::main, false, {}},
        {"hide: \"true\"", hide(QStringLiteral("true")), MatchItemPage::Shown::main, true, {}},
        {"hide: 1", hide(1), MatchItemPage::Shown::main, true, {}},
        {"mixed group ids", mixed, MatchItemPage::Shown::main, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearRequests();
        MatchItemPage* p = open(c.args);
        ASSERT_NE(p, nullptr);
        if (c.shown == MatchItemPage::Shown::main) {
            ASSERT_TRUE(waitForMain());
        }
        // Drains even after waitForMain, so that the noScan case, which has nothing to wait for,
        // settles before it is checked.
        drain();
        EXPECT_EQ(p->shown(), c.shown);
        if (c.shown == MatchItemPage::Shown::noScan) {
            // The noScan page makes no request at all.
            EXPECT_EQ(service.requestCount(), 0);
            screenshot("match_items_no_scan");
        } else {
            EXPECT_EQ(find("ExitSessionButton") != nullptr, c.exitShown);
        }
        if (QString(c.name) == "mixed group ids") {
            // Only the int entries survive: the string "2" and the double 3.5 are dropped, leaving
            // 1 and 4.
            EXPECT_EQ(p->arguments().groupIds, (QList<int>{1, 4}));
        }
        // Back to the first route so each case opens on the same stack.
        navigator->popUntil(isFirstRoute());
        drain();
    }
}

TEST_F(MatchItemPageTest, ADetailsFailureShowsTheErrorViewAndGoBackPops) {
    // Only the details request fails, with 500; the summaries still get the script's normal
    // replies.
    script.detailsStatus = 500;
    open(MatchItemsArgs::forLastScan(5));
    ASSERT_TRUE(waitUntil([this] { return page() && page()->shown() == MatchItemPage::Shown::error; }));
    screenshot("match_items_error");
    click("ErrorGoBackButton");
    drain();
    // The error view's go back pops the page, leaving only the first route.
    EXPECT_EQ(navigator->depth(), 1);
}

TEST_F(MatchItemPageTest, BackAndExitTable) {
    struct Case {
        const char* name;
        QVariantMap args;
        std::function<void()> act;
        QStringList routes;
        Lines calls;
    };
    // Three ways to leave the page: its back button, Escape on the page, and the exit button
    // confirmed in its sheet.
    const auto back = [this] { click("ResultsBackButton"); };
    const auto esc = [this] {
        QTest::keyClick(page(), Qt::Key_Escape);
        drain();
    };
    const auto exit = [this] {
        click("ExitSessionButton");
        auto* sheet = root->findChild<ReusableConfirmationSheet*>();
        ASSERT_NE(sheet, nullptr);
        screenshot("exit_session_sheet");
        click(static_cast<QWidget*>(sheet->confirmButton()));
    };
    // Back from the scan flow leads to a stock list page over the first route. Its holder first
    // loads plain, then adds the group filter, then adds the keyword too. The home shortcut
    // returns straight to the first route with no stock request. Exit leaves only the dashboard.
    const Case cases[] = {
        {"scan flow: Back",
         MatchItemsArgs::forScan(5, AuditScanArgs(12, {1}, {}, QStringLiteral("kw"))),
         back,
         {"FirstPage", "StockListPage"},
         {"stock_taking_id=12&page=1&per_page=50", "stock_taking_id=12&page=1&per_page=50&group_ids[0]=1",
          "stock_taking_id=12&page=1&per_page=50&keyword=kw&group_ids[0]=1"}},
        {"scan flow without filters: Esc",
         MatchItemsArgs::forScan(5, AuditScanArgs(13)),
         esc,
         {"FirstPage", "StockListPage"},
         {"stock_taking_id=13&page=1&per_page=50"}},
        {"scan flow, keyword only: Esc",
         MatchItemsArgs::forScan(5, AuditScanArgs(14, {}, {}, QStringLiteral("k"))),
         esc,
         {"FirstPage", "StockListPage"},
         {"stock_taking_id=14&page=1&per_page=50", "stock_taking_id=14&page=1&per_page=50&keyword=k"}},
        {"home shortcut: Back", MatchItemsArgs::forLastScan(5), back, {"FirstPage"}, {}},
        {"exit", MatchItemsArgs::forScan(5, AuditScanArgs(12)), exit, {"DashboardPage"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        service.clearRequests();
        // Clears the dashboard flag so the exit case's later check shows that exit set it again.
        read(homeProvider)->setShowDashboard(false);
        // Makes the bottom route a page named FirstPage, since routeNames() is compared against
        // that name. It pushes a new page and removes the old bottom route.
        if (navigator->routes().front().widget->objectName() != "FirstPage") {
            auto* first = new QWidget();
            first->setObjectName(QStringLiteral("FirstPage"));
            navigator->push(first);
            drain();
            navigator->removeRoute(navigator->routes().front().widget);
        }
        navigator->popUntil(isFirstRoute());
        drain();
        // Puts a device route between the first route and the results page. None of the expected
        // stacks keeps it.
        navigator->pushNamed("/device");
        open(c.args);
        ASSERT_TRUE(waitForMain());
        c.act();
        drain();
        EXPECT_EQ(routeNames(), c.routes);
        // The holder's requests for this stock taking, up to the keyword (the
        // stock list page may load again by itself afterwards).
        const auto ofThisList = [&] {
            Lines out;
            for (const std::string& line : stockRequests())
                if (!c.calls.empty() && line.rfind(c.calls.front().substr(0, 18), 0) == 0) out.push_back(line);
            return out;
        };
        // Requests in flight together reach the service in any order, and the
        // stock list page may load again by itself: every expected request
        // arrives, and nothing else does (the keyword's request carrying the
        // filters shows the filters came first).
        const auto holdsAll = [&] {
            Lines seen = ofThisList();
            for (const std::string& e : c.calls) {
                const auto it = std::find(seen.begin(), seen.end(), e);
                if (it == seen.end()) return false;
                // Each seen request is used up by one expectation, so two identical expected lines
                // would need two matching requests.
                seen.erase(it);
            }
            return true;
        };
        if (!c.calls.empty()) {
            EXPECT_TRUE(waitUntil(holdsAll));
        }
        // After waiting, every request seen for this stock taking must be one of the expected
        // lines.
        for (const std::string& line : ofThisList())
            EXPECT_NE(std::find(c.calls.begin(), c.calls.end(), line), c.calls.end()) << line;
        if (QString(c.name) == "exit") {
            EXPECT_TRUE(read(homeProvider)->state().showDashboard);
        }
    }
}

TEST_F(MatchItemPageTest, ANewScanClearsTheHoldersBeforeItsLoadsAndNothingOfTheOldScanShows) {
    // The gate holds scan 5's replies until it is released. Those replies carry old data (code
    // "OLD", 50 expected), so any late arrival would show on screen.
    auto gate = std::make_shared<ReplyGate>();
    service.setHandler([this, gate](const RecordedRequest& r) {
        ScriptedReply reply = script.replyFor(r);
        if (r.path.startsWith("/api/scans/5")) {
            ScanScript old;
            old.status = R"({"expected": 50, "matched": 50})";
            old.details = details(5, 1, 1, {item(55, "OLD")});
            old.byType = {{"matched", paged(false, {item(55, "OLD", R"("matched")")})}};
            return old.replyFor(r).heldBy(gate);
        }
        return reply;
    });
    script.details = details(7, 1, 1, {item(1, "A-1")});
    // Every state the details holder goes through.
    std::vector<std::string> steps;
    const auto details = read(scanDetailsProvider);
    // Records each new state as "loading N", "loaded N" or "reset" when there is no scan id, with
    // N the scan id.
    Subscription sub = details->listen([&](const ScanDetailsState&, const ScanDetailsState& s) {
        steps.push_back(s.isLoading ? "loading " + std::to_string(s.scanId.value_or(0))
                        : s.scanId  ? "loaded " + std::to_string(*s.scanId)
                                    : "reset");
    });

    open(MatchItemsArgs::forScan(5, AuditScanArgs(12)));
    // Four scan 5 requests are in flight and held when the page is popped.
    ASSERT_TRUE(service.waitForRequests(4));
    navigator->pop();
    drain();
    open(MatchItemsArgs::forScan(7, AuditScanArgs(12)));
    ASSERT_TRUE(waitForMain());
    // Scan 5's replies arrive only after scan 7 has loaded. The loop below gives them time to
    // land.
    gate->release();
    for (int i = 0; i < 20; ++i) {
        drain();
        QTest::qWait(5);
    }
    // The holder reset between the two scans, and the held replies produced no "loaded 5" step.
    EXPECT_EQ(steps, (std::vector<std::string>{"loading 5", "reset", "loading 7", "loaded 7"}));
    // The expected count comes from the script's summary, not the old reply's 50.
    EXPECT_EQ(find<SummaryCard>("ExpectedSummaryCard")->countText(), "5");
    for (int i = 0; i < page()->allList()->cardCount(); ++i)
        EXPECT_NE(page()->allList()->itemAt(i).coreData.code, "OLD");
}

}  // namespace
