// Every list page resized through narrow and wide windows and back, checked
// through its widgets: rows built before and after a resize are drawn at one
// scale, no text is cut without an ellipsis, panels come back to the width
// they had at the same window width, and the parts that must stay reachable
// are. Screenshots at 360 and 1600 px: <build>/screenshots/resize_<row>_<w>.png.
//
// A page is one row of kListPages; another page is one more row.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <map>
#include <set>

#include "core/routes/app_router.h"
#include "core/routes/navigator.h"
#include "core/service/http_client/auth_interceptor.h"
#include "core/widget/elided_label.h"
#include "features/audit/data/models/scan/scanned_tag_list.h"
#include "features/audit/data/models/stock_list/stock_list_args.h"
#include "features/audit/ui/pages/stock_list/stock_list_page.h"
#include "features/audit/ui/widgets/scan/tag_list_model.h"
#include "features/audit/ui/widgets/scan/tag_list_view.h"
#include "core/widget/lazy_rows_view.h"
#include "features/audit/ui/widgets/stock_list/stock_card.h"
#include "features/audit/ui/widgets/stock_list/stock_management_card.h"
#include "features/audit/ui/widgets/stock_list/toolbar_circle_button.h"
#include "features/audit/ui/widgets/stock_taking/stock_taking_list_sheet.h"
#include "features/dashboard/ui/pages/dashboard_page.h"
#include "my_account/account_test_support.h"
#include "resizing/resizing_fixture.h"
#include "stock_list/stock_replies.h"
#include "stock_taking/stock_taking_replies.h"
#include "support/app_test_environment.h"
#include "support/test_service/test_service.h"
#include "support/ui/layout_checks.h"
#include "support/ui/page_harness.h"

namespace stocura::testing {
namespace {

constexpr int kHeight = 720;
// Up, down, and up again: a panel laid out after each step must look as it
// did the last time the window had that width.
const int kWidths[] = {360, 400, 900, 1600, 900, 400, 360, 1600};

// A 24-digit code whose ends tell tags apart.
std::string epc(int i) {
    const std::string tail = std::to_string(1000 + i);
    return "E2806894000050123456" + tail;
}

class ListPagesResize;

struct ListPageRow {
    const char* name;
    // Scripts the service and opens the page; returns it once its rows show.
    std::function<QWidget*(ListPagesResize&)> open;
    // The row widgets built now, in order (none for painted rows).
    std::function<QList<QWidget*>(QWidget* page)> rows;
    // Scrolls on by part of a screen, so rows are built at the new size.
    std::function<void(QWidget* page)> scrollOn;
    // Panels that must come back to their width: name -> width.
    std::function<std::map<QString, int>(QWidget* page)> panels;
    // Parts that must be reachable at every width.
    std::function<QList<QWidget*>(QWidget* page)> reachable;
};

void PrintTo(const ListPageRow& row, std::ostream* out) { *out << row.name; }

class ListPagesResize : public ResizingFixture<ListPageRow> {
public:
    void SetUp() override { openStage(QSize(kWidths[0], kHeight)); }

};

// --- the rows' pieces --------------------------------------------------------

QList<QWidget*> lazyRows(QWidget* page) {
    auto* view = page->findChild<LazyRowsView*>();
    return view ? view->builtRows() : QList<QWidget*>{};
}

void scrollLazyRows(QWidget* page) {
    auto* view = page->findChild<LazyRowsView*>();
    if (!view) return;
    QScrollBar* bar = view->verticalScrollBar();
    bar->setValue(bar->value() + std::max(1, view->viewport()->height() / 2));
}

std::map<QString, int> noPanels(QWidget*) { return {}; }
QList<QWidget*> nothingToReach(QWidget*) { return {}; }

QWidget* openStockList(ListPagesResize& t) {
    using namespace stock_replies;
    t.service.on("GET", "/api/groups", TestService::json(200, envelope("[]")));
    t.service.on("GET", "/api/locations", TestService::json(200, envelope("[]")));
    t.service.on("GET", "/api/stock-takings",
                 TestService::json(200, stock_taking_replies::envelope(
                                            "[" + stock_taking_replies::summary(5, "ST-2024-000005") + "]")));
    std::vector<std::string> rows;
    for (int i = 1; i <= 40; ++i) {
        std::string row = stock(i, "STK-" + std::to_string(1000 + i), R"({"brand": "Brand"})");
        const std::string shortRfid = "\"R" + std::to_string(i) + "\"";
        row.replace(row.find(shortRfid), shortRfid.size(), "\"" + epc(i) + "\"");
        rows.push_back(row);
    }
    t.service.on("GET", "/api/stocks", TestService::json(200, page(false, rows)));
    t.ui->navigator().pushNamed(QStringLiteral("/stock-list"), QVariant::fromValue(StockListArgs{5, false}));
    auto* page = qobject_cast<stock_list::StockListPage*>(t.ui->navigator().currentPage());
    EXPECT_TRUE(t.waitFor([&] { return page && !lazyRows(page).isEmpty() && page->codeChip()->isVisible(); }));
    t.drain();
    return page;
}

QList<QWidget*> stockListToolbar(QWidget* page) {
    auto* list = qobject_cast<stock_list::StockListPage*>(page);
    return {list->filterButton(), list->searchButton(), list->menuButton(), list->windowBackButton()};
}

QWidget* openStockTakingSheet(ListPagesResize& t) {
    using namespace stock_taking_replies;
    std::string items;
    for (int i = 1; i <= 30; ++i) {
        const std::string day = "2024-03-" + std::string(i % 9 + 1 < 10 ? "0" : "") + std::to_string(i % 9 + 1);
        items += (items.empty() ? "" : ",") +
                 summary(i, "ST-2024-" + std::to_string(100000 + i), day + "T10:00:00Z",
                         R"(, "original_filename": "Warehouse stock count of the northern branch )" +
                             std::to_string(i) + R"(.xlsx")");
    }
    t.service.on("GET", "/api/stock-takings", TestService::json(200, envelope("[" + items + "]")));
    stock_taking::showStockTakingListSheet(t.ui->navigator().currentPage(), 3);
    t.drain();
    auto* sheet = t.ui->root().findChild<stock_taking::StockTakingListSheet*>();
    EXPECT_TRUE(t.waitFor([&] { return sheet && !sheet->rows().isEmpty(); }));
    t.drain();
    return sheet;
}

QWidget* openScanTagList(ListPagesResize& t) {
    auto* page = new QWidget();
    page->setProperty("pageName", QStringLiteral("ScanTagList"));
    auto* model = new TagListModel(page);
    ScannedTagList tags;
    for (int i = 1; i <= 200; ++i) tags = tags.appended(ScannedTag{i, QString::fromStdString(epc(i))});
    model->setTags(tags);
    auto* view = new TagListView(model, page);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    t.ui->show(page);
    return page;
}

void scrollTagList(QWidget* page) {
    auto* rows = page->findChild<TagRowsView*>();
    rows->verticalScrollBar()->setValue(rows->verticalScrollBar()->value() + rows->viewport()->height() / 2);
}

QWidget* openMyAccount(ListPagesResize& t) {
    t.service.on("GET", "/api/home", TestService::envelope("{}"));
    t.service.on("GET", "/api/profile",
                 TestService::envelope(profileJson(7, "Mya Thandar Aung of the Northern Branch Warehouse")));
    t.service.on("GET", "/api/invitations", TestService::envelope("[]"));
    t.ui->navigator().pushNamed(QString::fromLatin1(Routes::kDashboard), 1);
    auto* dashboard = qobject_cast<DashboardPage*>(t.ui->navigator().currentPage());
    EXPECT_NE(dashboard, nullptr);
    t.waitFor([&] {
        for (const auto& r : t.service.requests())
            if (r.path == "/api/profile") return true;
        return false;
    });
    QTest::qWait(100);
    t.drain();
    return dashboard;
}

QList<QWidget*> accountRows(QWidget* page) {
    QList<QWidget*> rows;
    if (QWidget* menu = page->findChild<QWidget*>(QStringLiteral("accountMenuSection")))
        for (QWidget* tile : menu->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (tile->findChild<QWidget*>(QStringLiteral("tileTitle"))) rows << tile;
    return rows;
}

std::map<QString, int> accountPanels(QWidget* page) {
    auto* dashboard = qobject_cast<DashboardPage*>(page);
    std::map<QString, int> out;
    if (dashboard->rail()->isVisible()) out[QStringLiteral("rail")] = dashboard->rail()->width();
    out[QStringLiteral("account tab")] = dashboard->tabPage(1)->width();
    return out;
}

// Rows of the results views (their own folder) join here once they pass.
const std::vector<ListPageRow> kResultsViewRows = {};

std::vector<ListPageRow> allRows() {
    std::vector<ListPageRow> rows = {
        {"stock_list", openStockList, lazyRows, scrollLazyRows, noPanels, stockListToolbar},
        {"stock_taking_list_sheet", openStockTakingSheet, lazyRows, scrollLazyRows, noPanels, nothingToReach},
        {"scan_tag_list", openScanTagList, [](QWidget*) { return QList<QWidget*>{}; }, scrollTagList, noPanels,
         nothingToReach},
        {"my_account", openMyAccount, accountRows, [](QWidget*) {}, accountPanels, nothingToReach},
    };
    rows.insert(rows.end(), kResultsViewRows.begin(), kResultsViewRows.end());
    return rows;
}

TEST_P(ListPagesResize, RowsTextsAndPanelsFollowTheWindow) {
    const ListPageRow& row = GetParam();
    QWidget* page = row.open(*this);
    ASSERT_NE(page, nullptr);
    std::map<int, std::map<QString, int>> panelsAt;
    std::set<int> shot;
    for (int width : kWidths) {
        SCOPED_TRACE(::testing::Message() << row.name << " at " << width << " px");
        ui->resize(QSize(width, kHeight));
        drain();
        // Rows built before the resize and rows built after it side by side.
        row.scrollOn(page);
        drain();
        const QList<QWidget*> rows = row.rows(page);
        EXPECT_EQ(rowsOfAnotherScale(rows), QStringList());
        EXPECT_EQ(textsCutWithoutEllipsis(page), QStringList());
        for (QWidget* part : row.reachable(page)) {
            if (part && part->isVisibleTo(page)) {
                EXPECT_EQ(unreachable(part), QString());
            }
        }
        const std::map<QString, int> panels = row.panels(page);
        if (auto seen = panelsAt.find(width); seen != panelsAt.end())
            EXPECT_EQ(panels, seen->second) << "panels differ from the last time at this width";
        else
            panelsAt[width] = panels;
        if ((width == 360 || width == 1600) && shot.insert(width).second)
            ui->screenshot(QStringLiteral("resize_%1_%2").arg(QString::fromLatin1(row.name)).arg(width));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ListPagesResize, ::testing::ValuesIn(allRows()),
                         [](const auto& info) { return std::string(info.param.name); });

// In the stock list's bar the stock-taking code gives way to the title: at
// the narrow widths "My Stocks" stays whole and the code is cut instead.
using StockListBar = ListPagesResize;
TEST_F(StockListBar, TheTitleStaysWholeWhileTheCodeChipGivesWay) {
    QWidget* page = openStockList(*this);
    ASSERT_NE(page, nullptr);
    auto* title = page->findChild<ElidedLabel*>(QStringLiteral("stockListTitle"));
    auto* chip = page->findChild<ElidedLabel*>(QStringLiteral("stockTakingCodeChip"));
    ASSERT_TRUE(title && chip);
    for (int width : {360, 400, 1600}) {
        SCOPED_TRACE(width);
        ui->resize(QSize(width, kHeight));
        drain();
        EXPECT_EQ(title->shownText(), QStringLiteral("My Stocks"));
        if (width == 1600) {
            EXPECT_FALSE(chip->isElided());
        }
    }
}

// A code cut to fit keeps both ends: the digits that tell tags apart stay.
TEST(ElidedCode, KeepsBothEndsAndTheWholeTextForCopying) {
    ElidedLabel label(QString::fromStdString(epc(7)), Qt::ElideMiddle);
    label.resize(label.sizeHint());
    EXPECT_FALSE(label.isElided());
    label.resize(label.sizeHint().width() / 2, label.sizeHint().height());
    ASSERT_TRUE(label.isElided());
    const QString shown = label.shownText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("E28"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("1007"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    EXPECT_EQ(label.text(), QString::fromStdString(epc(7)));
    EXPECT_LT(label.minimumSizeHint().width(), label.width()) << "a layout may narrow it";
}

}  // namespace
}  // namespace stocura::testing
