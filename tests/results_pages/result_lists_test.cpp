// The results page's "all" list and the result sheets as long lists: paging
// near the end, order and badges over a thousand cards, open cards that
// leave the view and come back, outside text shown as text, and narrow or
// resized windows.
#include "results_page_fixture.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <map>
#include <mutex>
#include <set>

#include "core/widget/elided_label.h"
#include "features/audit/data/models/scan/audit_scan_args.h"
#include "features/audit/ui/pages/results/match_item_page.h"
#include "features/audit/ui/widgets/results/expand_arrow.h"
#include "features/audit/ui/widgets/results/expandable_stock_card.h"
#include "features/audit/ui/widgets/results/filtered_items_sheet.h"
#include "features/audit/ui/widgets/results/location_group_stocks_sheet.h"
#include "features/audit/ui/widgets/results/result_sheet_frame.h"
#include "features/audit/ui/widgets/results/status_badge_widget.h"
#include "features/audit/ui/widgets/results/stock_card_list.h"
#include "features/audit/ui/widgets/results/summary_card.h"
#include "features/audit/ui/widgets/results/unknown_rfid_row.h"
#include "features/audit/ui/widgets/results/unknown_rfids_sheet.h"

using namespace stocura;
using namespace stocura::results;
using namespace stocura::testing;
using namespace stocura::testing::replies;

namespace {

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// An item that can open (it has a group and a location).
std::string openableItem(int id, const std::string& code, const std::string& rfid, const std::string& status) {
    return R"({"id": )" + std::to_string(id) + R"(, "core_data": {"rfid": )" + quoted(rfid) + R"(, "code": )" +
           quoted(code) + R"(, "group": "G", "location": "L"}, "timestamps": {"created_at": "t", "updated_at": "t"},)" +
           R"( "status": )" + quoted(status) + "}";
}

std::string codeOf(int id) { return "C-" + std::to_string(10000 + id).substr(1); }

// The result endpoints of scan 5 with the "all" list in `pages` pages of 50
// matched and 50 missing items each.
class PagedScan {
public:
    explicit PagedScan(int pages) : pages_(pages) {}

    std::string status = R"({"expected": 5, "matched": 3, "missing": 2, "exceeded": 0, "unknown": 4})";
    std::string locations = R"([{"id": 4, "name": "Front", "matched": 2, "expected": 2}])";
    std::string sheetItems = paged(false, {openableItem(9, "L-9", "R9", "missing")});

    // Holds the replies of later pages of the "all" list until released.
    void holdLaterPages(std::shared_ptr<ReplyGate> gate) {
        const std::lock_guard lock(mutex_);
        gate_ = std::move(gate);
    }

    ScriptedReply replyFor(const RecordedRequest& r) {
        const QString path = r.path;
        if (path.endsWith("/status-summary")) return TestService::envelope(status);
        if (path.endsWith("/location-summary")) return TestService::envelope(locations);
        if (path.endsWith("/group-summary")) return TestService::envelope("[]");
        if (path.endsWith("/by-locations-and-groups/stocks")) return TestService::json(200, sheetItems);
        if (path.endsWith("/by-stocks/stocks")) {
            std::string type;
            int page = 0;
            for (const auto& [k, v] : r.query) {
                if (k == "type") type = v.toStdString();
                if (k == "page") page = v.toInt();
            }
            std::vector<std::string> items;
            const bool matched = type == "matched";
            for (int i = 0; i < 50 && page <= pages_; ++i) {
                const int id = (page - 1) * 100 + (matched ? 0 : 50) + i + 1;
                items.push_back(
                    openableItem(id, codeOf(id), "R" + std::to_string(id), matched ? "matched" : "missing"));
            }
            ScriptedReply reply = TestService::json(200, paged(page < pages_, items));
            const std::lock_guard lock(mutex_);
            return page > 1 && gate_ ? std::move(reply).heldBy(gate_) : reply;
        }
        return TestService::json(200, details(5, 1, 1, {}));
    }

private:
    int pages_;
    std::mutex mutex_;  // the service answers on its own thread
    std::shared_ptr<ReplyGate> gate_;
};

class ResultListsTest : public ResultsPageTest {
protected:
    void serve(PagedScan& scan) {
        service.setHandler([&scan](const RecordedRequest& r) { return scan.replyFor(r); });
    }
    MatchItemPage* openPage() {
        navigator->pushNamed(QStringLiteral("/match-items"), MatchItemsArgs::forScan(5, AuditScanArgs(12)));
        drain();
        EXPECT_TRUE(waitUntil([this] {
            return page() && page()->shown() == MatchItemPage::Shown::main && page()->allList()->cardCount() > 0;
        }));
        return page();
    }
    MatchItemPage* page() const { return qobject_cast<MatchItemPage*>(navigator->currentPage()); }
    StockCardList* list() const { return page()->allList(); }
    QScrollBar* bar() const { return list()->verticalScrollBar(); }
    // The pages of the "all" list asked for so far: page number -> requests.
    std::map<int, int> pagesAsked() const {
        std::map<int, int> out;
        for (const auto& r : service.requests()) {
            if (!r.path.endsWith("/by-stocks/stocks")) continue;
            for (const auto& [k, v] : r.query)
                if (k == "page") ++out[v.toInt()];
        }
        return out;
    }
    // Scrolls as a burst of wheel steps would, to `target`.
    void scrollTo(int target) {
        const int step = std::max(1, std::abs(target - bar()->value()) / 20);
        for (int v = bar()->value(); v < target; v += step) bar()->setValue(v);
        bar()->setValue(target);
        drain();
    }
    // Scrolls to the end until every page is there.
    void loadEverything(int cards) {
        while (list()->cardCount() < cards) {
            const int before = list()->cardCount();
            scrollTo(bar()->maximum());
            ASSERT_TRUE(waitUntil([&] { return list()->cardCount() > before; })) << "stuck at " << before;
        }
        ASSERT_TRUE(waitUntil([&] { return !list()->isLoadingMore(); }));
    }
};

TEST_F(ResultListsTest, TheLazyLoadAsksEachPageOnceAndOnlyNearTheEnd) {
    PagedScan scan(10);
    serve(scan);
    openPage();
    ASSERT_EQ(list()->cardCount(), 100);
    for (int page = 2; page <= 10; ++page) {
        SCOPED_TRACE(page);
        auto gate = std::make_shared<ReplyGate>();
        scan.holdLaterPages(gate);
        // More than 200 px before the end: nothing asked. (Rows not yet
        // built count with an estimated height, a few pixels off.)
        scrollTo(bar()->maximum() - 1000);
        scrollTo(bar()->maximum() - 230);
        EXPECT_EQ(pagesAsked().count(page), 0u);
        // Within 200 px, and many scroll steps while the page loads: asked
        // once (one request per status type).
        scrollTo(bar()->maximum() - 150);
        // The status types are asked one after the other: the first is held.
        ASSERT_TRUE(waitUntil([&] { return pagesAsked()[page] == 1; })) << bar()->value() << " of " << bar()->maximum();
        for (int i = 0; i < 5; ++i) {
            bar()->setValue(bar()->maximum() - 100);
            scrollTo(bar()->maximum());
        }
        EXPECT_TRUE(list()->isLoadingMore());
        EXPECT_EQ(pagesAsked()[page], 1);
        gate->release();
        ASSERT_TRUE(waitUntil([&] { return list()->cardCount() == page * 100 && !list()->isLoadingMore(); }));
        EXPECT_EQ(pagesAsked()[page], 2);
        EXPECT_EQ(pagesAsked().count(page + 1), 0u);
    }
    // The last page says there is no more: scrolling to the end asks nothing.
    const int before = service.requestCount();
    scrollTo(bar()->maximum());
    bar()->setValue(0);
    scrollTo(bar()->maximum());
    EXPECT_EQ(service.requestCount(), before);
    std::map<int, int> expected;
    for (int p = 1; p <= 10; ++p) expected[p] = 2;
    EXPECT_EQ(pagesAsked(), expected);
}

TEST_F(ResultListsTest, AThousandCardsScrolledEndToEndKeepTheirOrderAndBadges) {
    PagedScan scan(10);
    serve(scan);
    openPage();
    loadEverything(1000);
    ASSERT_EQ(list()->cardCount(), 1000);
    // Rows are built only while in view.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_LT(list()->findChildren<ExpandableStockCard*>().size(), 40);

    // Top to bottom a screen at a time: each card shown once, in the
    // holder's order, with its own badge.
    std::vector<std::int64_t> seen;
    bar()->setValue(0);
    drain();
    for (;;) {
        for (ExpandableStockCard* card : list()->cardsInView()) {
            if (!seen.empty() && card->item().id <= seen.back()) continue;  // still in view from the last screen
            seen.push_back(card->item().id);
            auto* badge = card->findChild<StatusBadgeWidget*>();
            ASSERT_NE(badge, nullptr) << card->item().id;
            EXPECT_EQ(badge->text(), card->item().status->toUpper()) << card->item().id;
            auto* title = card->findChild<ElidedLabel*>(QStringLiteral("StockCardTitle"));
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->text(), card->item().coreData.code);
            // A missing item's code is drawn red.
            if (card->item().status == "missing" && seen.size() % 50 == 1) {
                const QImage drawn = title->grab().toImage();
                bool red = false;
                for (int y = 0; y < drawn.height() && !red; ++y)
                    for (int x = 0; x < drawn.width() && !red; ++x) {
                        const QColor c = drawn.pixelColor(x, y);
                        red = c.red() > 180 && c.green() < 120 && c.blue() < 120;
                    }
                EXPECT_TRUE(red) << card->item().id;
            }
        }
        if (bar()->value() == bar()->maximum()) break;
        bar()->setValue(bar()->value() + bar()->pageStep());
        drain();
    }
    std::vector<std::int64_t> expected;
    for (int row = 0; row < list()->cardCount(); ++row) expected.push_back(list()->itemAt(row).id);
    EXPECT_EQ(seen, expected);
    // The holder's order is page by page, matched before missing.
    for (int id = 1; id <= 1000; ++id) EXPECT_EQ(expected.at(static_cast<std::size_t>(id - 1)), id);
    EXPECT_EQ(list()->itemAt(0).status, "matched");
    EXPECT_EQ(list()->itemAt(50).status, "missing");
}

TEST_F(ResultListsTest, AnOpenCardScrolledOutOfViewAndBackIsStillOpen) {
    PagedScan scan(1);
    serve(scan);
    openPage();
    ExpandableStockCard* card = list()->cardAt(1);
    ASSERT_NE(card, nullptr);
    const int closedHeight = card->height();
    click(card->tile());
    ASSERT_TRUE(card->isExpanded());
    const int openHeight = list()->cardAt(1)->height();
    EXPECT_GT(openHeight, closedHeight);

    scrollTo(bar()->maximum());
    EXPECT_EQ(list()->cardAt(1), nullptr);  // gone while out of view
    bar()->setValue(0);
    drain();
    card = list()->cardAt(1);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isExpanded());
    EXPECT_EQ(card->height(), openHeight);
    EXPECT_TRUE(card->arrow()->pointsUp());
    EXPECT_FALSE(list()->cardAt(0)->isExpanded());
    EXPECT_FALSE(list()->cardAt(2)->isExpanded());
    // And it still closes.
    click(card->tile());
    EXPECT_FALSE(list()->cardAt(1)->isExpanded());

    // A sheet's own arrow comes back turned as well.
    std::vector<std::string> many;
    for (int id = 1; id <= 60; ++id) many.push_back(openableItem(id, codeOf(id), "R", "missing"));
    scan.sheetItems = paged(false, many);
    auto* sheet = new LocationGroupStocksSheet(QStringLiteral("Front"), 5, std::optional<std::int64_t>(4),
                                               std::optional<std::int64_t>());
    showResultSheet(navigator, sheet);
    ASSERT_TRUE(waitUntil([&] { return sheet->list()->cardCount() == 60; }));
    click(sheet->list()->cardAt(0)->tile());
    QScrollBar* sheetBar = sheet->list()->verticalScrollBar();
    sheetBar->setValue(sheetBar->maximum());
    drain();
    ASSERT_EQ(sheet->list()->cardAt(0), nullptr);
    sheetBar->setValue(0);
    drain();
    ExpandableStockCard* again = sheet->list()->cardAt(0);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isExpanded());
    EXPECT_TRUE(again->findChild<ExpandArrow*>()->pointsUp());
    EXPECT_TRUE(sheet->isMarkedExpanded(again->item().id));
}

// Codes, RFIDs and names from the service are shown as given: never markup,
// never an image loaded from a path a record names.
TEST_F(ResultListsTest, OutsideTextIsShownAsText) {
    const std::string inputs[] = {"<b>X</b>", R"(<img src="file:///etc/hostname">)"};
    for (const std::string& input : inputs) {
        SCOPED_TRACE(input);
        const QString text = QString::fromStdString(input);
        PagedScan scan(1);
        scan.locations = R"([{"id": 4, "name": )" + quoted(input) + R"(, "matched": 1, "expected": 1}])";
        scan.sheetItems = paged(false, {openableItem(9, input, input, "missing")});
        serve(scan);
        openPage();

        // A card in a sheet opened from a location row: its title is the name.
        click("ViewLocationButton");
        auto* name = find<ElidedLabel>("AreaName");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), text);
        EXPECT_EQ(name->textFormat(), Qt::PlainText);
        click("LocationRow0");
        ASSERT_TRUE(waitUntil([&] {
            auto* sheet = root->findChild<LocationGroupStocksSheet*>();
            return sheet && sheet->list()->cardCount() == 1;
        }));
        auto* sheet = root->findChild<LocationGroupStocksSheet*>();
        QLabel* title = sheet->frame()->titleLabel();
        EXPECT_EQ(title->textFormat(), Qt::PlainText);
        EXPECT_EQ(static_cast<ElidedLabel*>(title)->text(), text);
        ExpandableStockCard* card = sheet->list()->cardAt(0);
        ASSERT_NE(card, nullptr);
        for (const char* label : {"StockCardTitle", "StockCardSubtitle"}) {
            auto* line = card->findChild<ElidedLabel*>(QString::fromLatin1(label));
            ASSERT_NE(line, nullptr) << label;
            EXPECT_EQ(line->textFormat(), Qt::PlainText) << label;
            EXPECT_EQ(line->text(), text) << label;
            EXPECT_TRUE(line->shownText() == text || line->shownText().contains(QChar(0x2026))) << label;
        }
        click(card->tile());
        for (QLabel* label : card->findChildren<QLabel*>()) {
            if (!label->text().isEmpty()) {
                EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
            }
        }
        screenshot("location_sheet_outside_text");
        click("SheetCloseButton");
        navigator->popUntil(isFirstRoute());
        drain();
    }

    // The unknown codes sheet draws its codes as text too.
    service.on("GET", "/api/scans/5/unknown-rfids", TestService::envelope(R"(["<b>X</b>"])"));
    auto* unknown = new UnknownRfidsSheet(QStringLiteral("Unknown items"), 5);
    showResultSheet(navigator, unknown);
    ASSERT_TRUE(waitUntil([&] { return unknown->contentKind() == "list"; }));
    drain();
    auto* row = unknown->findChild<UnknownRfidRow*>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->shownText(), "<b>X</b>");
}

// Counts past 2^31 - 1 are shown whole.
TEST_F(ResultListsTest, SummaryCountsStaySixtyFourBit) {
    PagedScan scan(1);
    scan.status = R"({"expected": 2147483653, "matched": 1099511627776, "missing": 2, "exceeded": 0, "unknown": 4})";
    serve(scan);
    openPage();
    EXPECT_EQ(find<SummaryCard>("ExpectedSummaryCard")->countText(), "2147483653");
    EXPECT_EQ(find<SummaryCard>("MatchSummaryCard")->countText(), "1099511627776");
}

// Through narrow and wide windows and back: titles and codes shortened with
// an ellipsis rather than cut, every summary card reachable with nothing
// drawn over it, and rows built at one size re-scaled with the window.
TEST_F(ResultListsTest, NarrowAndResizedWindows) {
    PagedScan scan(1);
    const std::string longRfid = "E2806894000050123456789012345678901234567890120001";
    scan.sheetItems = paged(false, {openableItem(9, "L-9", longRfid, "missing")});
    serve(scan);
    // Resized as the window is: the size scaling view takes the new factors.
    const auto setWidth = [&](int w) {
        ui->resize(QSize(w, kSize.height()));
        drain();
    };
    openPage();
    for (int w : {360, 400, 900, 1600, 400}) {
        SCOPED_TRACE(w);
        setWidth(w);
        // The title: whole or shortened with an ellipsis, never cut.
        auto* title = find<ElidedLabel>("ResultsTitle");
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->shownText() == "Audit Result" || title->shownText().endsWith(QChar(0x2026)))
            << title->shownText().toStdString();
        EXPECT_GE(title->contentsRect().width(), title->fontMetrics().horizontalAdvance(title->shownText()));

        // Every summary card can be brought into view; none lies under the
        // scroll bar.
        auto* row = find<QScrollArea>("SummaryRow");
        ASSERT_NE(row, nullptr);
        QScrollBar* sideways = row->horizontalScrollBar();
        for (const char* name : {"ExpectedSummaryCard", "MatchSummaryCard", "MissingSummaryCard", "ExceedSummaryCard",
                                 "UnknownSummaryCard"}) {
            auto* card = row->findChild<SummaryCard*>(QString::fromLatin1(name));
            ASSERT_NE(card, nullptr) << name;
            row->ensureWidgetVisible(card, 0, 0);
            drain();
            const QRect inView(card->mapTo(row->viewport(), QPoint(0, 0)), card->size());
            EXPECT_TRUE(row->viewport()->rect().contains(inView)) << name;
            if (sideways->isVisible()) {
                EXPECT_LE(card->mapTo(row, QPoint(0, card->height())).y(), sideways->mapTo(row, QPoint(0, 0)).y())
                    << name;
            }
        }
        if (w == 400) screenshot("match_items_400");
        if (w == 1600) screenshot("match_items_1600");

        // Rows in view all have the height of a card built now.
        const QList<ExpandableStockCard*> cards = list()->cardsInView();
        ASSERT_FALSE(cards.isEmpty());
        ExpandableStockCard::Options options;
        options.margin = 4;
        ExpandableStockCard fresh(
            cards.first()->item(), {}, [](bool) {}, options);
        for (ExpandableStockCard* card : cards) EXPECT_EQ(card->height(), fresh.sizeHint().height()) << card->item().id;
    }

    // A long RFID keeps both ends at 400 px.
    click("ViewLocationButton");
    click("LocationRow0");
    ASSERT_TRUE(waitUntil([&] {
        auto* sheet = root->findChild<LocationGroupStocksSheet*>();
        return sheet && sheet->list()->cardCount() == 1;
    }));
    auto* rfid =
        root->findChild<LocationGroupStocksSheet*>()->list()->cardAt(0)->findChild<ElidedLabel*>("StockCardSubtitle");
    ASSERT_NE(rfid, nullptr);
    const QString shown = rfid->shownText();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith("E28")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("0001")) << shown.toStdString();
    EXPECT_EQ(rfid->text(), QString::fromStdString(longRfid));
}

}  // namespace
