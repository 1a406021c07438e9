// Cards in the lists on LazyRowsView opened and closed by taps: the row takes
// the card's new height once the card has laid itself out, the rows below
// move with it, and a card scrolled out of view and back keeps its height.
// One row of kCardLists per list: the stock list, the stock search and a
// result sheet.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <functional>

#include "core/routes/navigator.h"
#include "core/service/http_client/auth_interceptor.h"
#include "core/widget/lazy_rows_view.h"
#include "features/audit/data/models/stock_list/stock_list_args.h"
#include "features/audit/ui/pages/stock_list/stock_list_page.h"
#include "features/audit/ui/pages/stock_list/stock_search_page.h"
#include "features/audit/ui/widgets/results/expandable_stock_card.h"
#include "features/audit/ui/widgets/results/filtered_items_sheet.h"
#include "features/audit/ui/widgets/results/paged_result_sheet.h"
#include "features/audit/ui/widgets/results/stock_card_list.h"
#include "features/audit/ui/widgets/stock_list/stock_card.h"
#include "features/audit/ui/widgets/stock_list/stock_management_card.h"
#include "resizing/resizing_fixture.h"
#include "results/result_service_replies.h"
#include "stock_list/stock_replies.h"
#include "stock_taking/stock_taking_replies.h"
#include "support/app_test_environment.h"
#include "support/qt_printers.h"
#include "support/test_service/test_service.h"
#include "support/ui/page_harness.h"

namespace stocura::testing::card_heights {
namespace {

using namespace std::chrono_literals;

// The test relies on 30 rows being enough that scrolling to the last one takes row 0 out of a 720
// px view.
constexpr int kRows = 30;

// Declared ahead because CardList's open takes the fixture, while the fixture derives from
// ResizingFixture<CardList>.
class CardHeights;

// toggle returns null when a row is not the card type it expects, which tap then reports as a
// failure.
struct CardList {
    const char* name;
    // Scripts the service and opens the list; returns it once rows show.
    std::function<LazyRowsView*(CardHeights&)> open;
    // The part of a row's card that a tap opens and closes it with.
    std::function<QWidget*(QWidget* row)> toggle;
};

void PrintTo(const CardList& list, std::ostream* out) { *out << list.name; }

class CardHeights : public ResizingFixture<CardList> {
public:
    // All lists are measured in a 400 px wide window.
    void SetUp() override { openStage(QSize(400, 720)); }
    void tap(QWidget* part) {
        ASSERT_NE(part, nullptr);
        // The click lands at the part's centre. The drain after it lets the card relayout and the
        // rows below move before anything is measured.
        QTest::mouseClick(part, Qt::LeftButton, {}, part->rect().center());
        drain();
    }
};

// Stocks with fields of their own, so every card has something to open.
std::vector<std::string> stockRows() {
    // Builds codes STK-1001 to STK-1030, each with brand, colour and size fields, so every card
    // has something to show when opened.
    std::vector<std::string> rows;
    for (int i = 1; i <= kRows; ++i)
        rows.push_back(stock_replies::stock(i, "STK-" + std::to_string(1000 + i),
                                            R"({"brand": "Brand", "colour": "Blue", "size": "L"})"));
    return rows;
}

LazyRowsView* openStockList(CardHeights& t) {
    using namespace stock_replies;
    t.service.on("GET", "/api/groups", TestService::json(200, envelope("[]")));
    t.service.on("GET", "/api/locations", TestService::json(200, envelope("[]")));
    t.service.on("GET", "/api/stock-takings",
                 TestService::json(200, stock_taking_replies::envelope(
                                            "[" + stock_taking_replies::summary(5, "ST-2024-000005") + "]")));
    t.service.on("GET", "/api/stocks", TestService::json(200, page(false, stockRows())));
    t.ui->navigator().pushNamed(QStringLiteral("/stock-list"), QVariant::fromValue(StockListArgs{5, false}));
    auto* page = qobject_cast<stock_list::StockListPage*>(t.ui->navigator().currentPage());
    // A failed cast returns null, which the test's ASSERT_NE reports instead of dereferencing it.
    if (!page) return nullptr;
    EXPECT_TRUE(t.waitFor([&] { return page->listView()->rowCount() == kRows; }));
    t.drain();
    return page->listView();
}

LazyRowsView* openStockSearch(CardHeights& t) {
    t.service.on("GET", "/api/stocks", TestService::json(200, stock_replies::page(false, stockRows())));
    // The page is built directly and pushed, not opened through a route. The search text is set on
    // the field and also handed to onSearchChanged.
    auto* page = new stock_list::StockSearchPage(5, QString());
    t.ui->navigator().push(page);
    t.drain();
    page->field()->setText(QStringLiteral("STK"));
    page->onSearchChanged(QStringLiteral("STK"));
    // Only after the environment's clock has moved 500 ms does the test wait for the 30 result
    // rows.
    t.env.clock().advance(500ms);
    EXPECT_TRUE(t.waitFor([&] { return page->resultsView()->rowCount() == kRows; }));
    t.drain();
    return page->resultsView();
}

LazyRowsView* openResultSheet(CardHeights& t) {
    std::vector<std::string> items;
    for (int i = 1; i <= kRows; ++i) {
        std::string item = replies::item(i, "C-" + std::to_string(i), R"("missing")");
        // Replaces the six-character "code" key with group and location fields followed by the
        // same key, so the fields sit in front of the code. If the item had no "code", find would
        // return npos and replace would throw std::out_of_range.
        item.replace(item.find(R"("code")"), 6, R"("group": "G", "location": "L", "code")");
        items.push_back(item);
    }
    t.service.on("GET", "/api/scans/5", TestService::json(200, replies::details(5, 1, 1, items)));
    auto* sheet = new results::FilteredItemsSheet(QStringLiteral("Missing items"), 5, QStringLiteral("missing"));
    // The sheet is shown over the current page, which is the stage's base page.
    results::showResultSheet(t.ui->navigator().currentPage(), sheet);
    t.drain();
    EXPECT_TRUE(t.waitFor([&] { return sheet->list()->cardCount() == kRows; }));
    t.drain();
    return sheet->list();
}

QWidget* stockCardHeader(QWidget* row) {
    auto* card = qobject_cast<stock_list::StockCard*>(row);
    // The tap target is the title label of the card's inner card, and is null for rows that are
    // not a StockCard.
    return card ? card->card()->titleLabel() : nullptr;
}

QWidget* resultCardTile(QWidget* row) {
    auto* card = qobject_cast<results::ExpandableStockCard*>(row);
    return card ? card->tile() : nullptr;
}

// Both stock lists use the same card and so share one toggle.
const CardList kCardLists[] = {
    {"stock_list", openStockList, stockCardHeader},
    {"stock_search", openStockSearch, stockCardHeader},
    {"result_sheet", openResultSheet, resultCardTile},
};

TEST_P(CardHeights, OpeningClosingAndScrollingBackKeepTheCardsHeight) {
    const CardList& list = GetParam();
    LazyRowsView* view = list.open(*this);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->rowCount(), kRows);
    // Both return -1 while the row is not built, so a missing row shows as a failed comparison
    // rather than a null dereference.
    const auto height = [&] { return view->rowWidget(0) ? view->rowWidget(0)->height() : -1; };
    const auto nextTop = [&] { return view->rowWidget(1) ? view->rowWidget(1)->y() : -1; };
    const int closedHeight = height();
    const int closedNextTop = nextTop();
    ASSERT_GT(closedHeight, 0);

    tap(list.toggle(view->rowWidget(0)));
    const int openHeight = height();
    EXPECT_GT(openHeight, closedHeight + 10) << "the card opened";
    // The next row must move down by the card's growth, within 2 px. For example, with closed 80,
    // open 200 and next top 88, the expected top is 208.
    EXPECT_NEAR(nextTop(), closedNextTop + openHeight - closedHeight, 2);

    tap(list.toggle(view->rowWidget(0)));
    EXPECT_NEAR(height(), closedHeight, 2) << "closed again";
    EXPECT_NEAR(nextTop(), closedNextTop, 2);

    // Open, out of view (the row's widget goes) and back (built again).
    tap(list.toggle(view->rowWidget(0)));
    // Scrolling to the last row must release row 0's widget. Scrolling back to 0 builds it again,
    // and the rebuilt card must come back at its open height.
    view->scrollToRow(kRows - 1);
    drain();
    EXPECT_EQ(view->rowWidget(0), nullptr);
    view->verticalScrollBar()->setValue(0);
    drain();
    EXPECT_NEAR(height(), openHeight, 2) << "scrolled back";
    EXPECT_NEAR(nextTop(), closedNextTop + openHeight - closedHeight, 2);
    ui->screenshot(QStringLiteral("card_heights_%1").arg(QString::fromLatin1(list.name)));
}

INSTANTIATE_TEST_SUITE_P(Lists, CardHeights, ::testing::ValuesIn(kCardLists),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stocura::testing::card_heights
