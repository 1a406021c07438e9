// The stock-taking list sheet through the real widgets over the HTTPS test
// service: sections, the active row, opening and the delete flows.
#include <QMenu>
#include <QToolButton>

#include "core/service/time_zone_service.h"
#include "core/utils/wall_clock.h"
#include "features/audit/ui/pages/stock_list/stock_list_page.h"
#include "features/audit/ui/widgets/stock_taking/stock_taking_file_icon.h"
#include "features/audit/ui/widgets/stock_taking/stock_taking_list_item.h"
#include "features/audit/ui/widgets/stock_taking/stock_taking_list_sheet.h"
#include "stock_taking_ui_fixture.h"

namespace stocura::testing {
namespace {

using namespace stock_taking;
using namespace stock_taking_replies;

// 12 Mar 2024 09:00 UTC, on a device in UTC.
constexpr qint64 kNow = 1710234000000;

// Every test here starts with the clock pinned to kNow and the zone set to Etc/UTC, so labels such
// as "Today" and "Yesterday" depend only on the dates in the queued replies.
class ListSheet : public StockTakingUiTest {
protected:
    void SetUp() override {
        StockTakingUiTest::SetUp();
        env.container().overrideWithValue<WallClock>(wallClockProvider, std::make_shared<FixedWallClock>(kNow));
        // The zone is set before TimeZoneService::initialize runs, so initialization sees Etc/UTC
        // and not the test machine's zone.
        env.timeZone->zone = QStringLiteral("Etc/UTC");
        runTask(TimeZoneService::initialize());
    }
    // Each opening of the sheet consumes one queued GET reply. A test that opens the sheet twice,
    // or expects a reload after a delete, queues one reply per load, in order.
    void replyList(const std::string& items) {
        service.enqueue("GET", "/api/stock-takings", TestService::json(200, envelope("[" + items + "]")));
    }
    // Shows the sheet over the current page and waits until the load settles into rows, the empty
    // label or the error label. Callers can then inspect whichever outcome the reply produced.
    StockTakingListSheet* open(std::optional<int> active) {
        showStockTakingListSheet(page(), active);
        drain();
        auto* sheet = findVisible<StockTakingListSheet>(QStringLiteral("stockTakingListSheet"));
        EXPECT_NE(sheet, nullptr);
        waitFor([&] {
            return !sheet->rows().isEmpty() || findVisible(QStringLiteral("stockTakingListEmpty")) ||
                   findVisible(QStringLiteral("stockTakingListError"));
        });
        // A second drain lets the widgets the settled state produced finish laying out before the
        // caller reads them.
        drain();
        return sheet;
    }
    // rowFor can also hand back a row that was not yet built; the many-row test asks for id 400
    // this way.
    StockTakingListItem* row(StockTakingListSheet* sheet, int id) { return sheet->rowFor(id); }
};

// Extra fields appended to a summary's JSON. The title is expected to show original_filename. The
// upper-case ".XLSX" path goes through the same case-insensitive extension match that
// FileIconTable pins.
const std::string kNamed = R"(, "original_filename": "March count.xlsx", "file_path": "files/a.XLSX")";

// Against kNow (12 Mar 09:00 UTC), the expected sections are: id 1 (12 Mar) is Today, id 2 (11
// Mar) is Yesterday, then 10 Mar and 3 Mar with the later date first. The unparsable
// "yesterday-ish" goes to the Unknown section, last.
TEST_F(ListSheet, SectionsActiveRowAndMenu) {
    replyList(summary(1, "ST-1", "2024-03-12T08:00:00Z", kNamed) + "," +
              summary(2, "ST-2", "2024-03-11T10:00:00Z", R"(, "import_source": "google_sheet")") + "," +
              summary(3, "ST-3", "2024-03-03 10:00:00", R"(, "file_path": "x.csv")") + "," +
              summary(4, "ST-4", "yesterday-ish") + "," +
              summary(5, "ST-5", "2024-03-10", R"(, "import_source": "api")"));
    // Id 2 is passed as the active stock-taking, which decides the badge and the shorter menu
    // checked below.
    StockTakingListSheet* sheet = open(2);
    EXPECT_EQ(sheet->dayLabels(), (QStringList{"Today", "Yesterday", "10 Mar, 2024", "3 Mar, 2024", "Unknown"}));
    screenshot(QStringLiteral("stock_taking_list_sheet"));
    // The rows are built while in view.
    for (int id : {1, 2, 3, 4, 5}) ASSERT_NE(row(sheet, id), nullptr) << id;
    EXPECT_TRUE(row(sheet, 2)->isActive());
    EXPECT_NE(row(sheet, 2)->findChild<QLabel*>(QStringLiteral("activeBadge")), nullptr);
    // The active row offers only deletion; an inactive row offers opening as well.
    EXPECT_EQ(row(sheet, 2)->menuEntries(), (QStringList{"Delete File"}));
    EXPECT_EQ(row(sheet, 1)->menuEntries(), (QStringList{"Open File", "Delete File"}));
    EXPECT_EQ(row(sheet, 1)->titleLabel()->property("fullText").toString(), "March count.xlsx");
    // Row 1, which has an original filename, gets a subtitle. Row 3, with only a file path, does
    // not.
    EXPECT_EQ(row(sheet, 3)->findChild<QLabel*>(QStringLiteral("stockTakingSubtitle")), nullptr);
    EXPECT_NE(row(sheet, 1)->findChild<QLabel*>(QStringLiteral("stockTakingSubtitle")), nullptr);

    // The row menu, grabbed on its own (it is a window of its own).
    click(row(sheet, 1)->menuButton());
    // The menu is a popup window, so it is looked up through the application's active popup rather
    // than as a child of the row.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    menu->grab().save(PageHarness::screenshotFolder() + QStringLiteral("/stock_taking_list_row_menu.png"));
    // The popup is closed and events drained so it does not outlive the test.
    menu->close();
    drain();
}

// The 400 rows alternate dates: odd ids fall on 12 Mar (Today) and even ids on 1 Feb. Only two
// sections appear, and id 400 sits in the last one.
TEST_F(ListSheet, AManyRowListBuildsOnlyTheRowsInView) {
    std::string items;
    for (int id = 1; id <= 400; ++id)
        items += (id > 1 ? "," : "") + summary(id, "ST-" + std::to_string(id), id % 2 ? "2024-03-12" : "2024-02-01");
    replyList(items);
    StockTakingListSheet* sheet = open(std::nullopt);
    EXPECT_EQ(sheet->dayLabels(), (QStringList{"Today", "1 Feb, 2024"}));
    // Fewer than 20 row widgets exist, although 400 summaries were loaded.
    EXPECT_LT(sheet->rows().size(), 20);
    // Asking for the last row yields a widget for id 400, yet the second count check shows the
    // number of built rows still stays under 20.
    StockTakingListItem* last = row(sheet, 400);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->summary().code, "ST-400");
    EXPECT_LT(sheet->rows().size(), 20);
}

// The cases show the rules getFileIcon follows. A known import source wins over the extension:
// "google_sheet" with a .csv path gives table.svg. The source match is case-sensitive:
// "GOOGLE_SHEET" falls through. The extension match ignores case and directories ("dir/A.CSV").
// Only the last extension counts, so "a.csv.txt" gets the default document icon.
TEST_F(ListSheet, FileIconTable) {
    struct Case {
        std::optional<QString> source;
        std::optional<QString> path;
        const char* asset;
        QRgb color;
    };
    for (const Case& c : std::vector<Case>{
             {"google_sheet", "a.csv", "table.svg", 0xFF0F9D58},
             {"api", "a.xlsx", "cloud_download.svg", 0xFF4285F4},
             {"file", "dir/A.CSV", "text_snippet.svg", 0xFFFF6B6B},
             {std::nullopt, "a.XLSX", "grid.svg", 0xFF1D6F42},
             {"file", "a.xls", "grid.svg", 0xFF1D6F42},
             {"GOOGLE_SHEET", std::nullopt, "document.svg", 0xFF007AFF},
             {std::nullopt, "a.csv.txt", "document.svg", 0xFF007AFF},
         }) {
        StockTakingSummary s;
        s.importSource = c.source;
        s.filePath = c.path;
        const FileIcon icon = getFileIcon(s);
        // Assets are expected under the "assets/svgs/" prefix. The path is streamed so a failure
        // names its case.
        EXPECT_EQ(icon.asset, QStringLiteral("assets/svgs/") + c.asset) << c.path.value_or("-").toStdString();
        EXPECT_EQ(icon.color, QColor(c.color)) << c.path.value_or("-").toStdString();
    }
}

// Opening the already active file only shows a toast and closes the sheet; no page is pushed.
TEST_F(ListSheet, OpeningARowPushesItsStockListAndTheActiveOneOnlyCloses) {
    replyList(summary(1, "ST-1") + "," + summary(2, "ST-2"));
    StockTakingListSheet* sheet = open(1);
    sheet->openFile(row(sheet, 1)->summary());
    drain();
    EXPECT_TRUE(toastShown(QStringLiteral("This file is already active")));
    EXPECT_EQ(findVisible(QStringLiteral("stockTakingListSheet")), nullptr);
    EXPECT_EQ(ui->pageNames(), (QStringList{"BasePage"}));

    // The sheet was closed, so reopening it loads the list again and needs a fresh reply.
    replyList(summary(1, "ST-1") + "," + summary(2, "ST-2"));
    sheet = open(1);
    click(row(sheet, 2));
    // Clicking an inactive row pushes a StockListPage for that id, with the second argument false.
    EXPECT_EQ(ui->pageNames(), (QStringList{"BasePage", "StockListPage"}));
    EXPECT_EQ(qobject_cast<stock_list::StockListPage*>(navigator->currentPage())->args(), (StockListArgs{2, false}));
}

// With no active file and a single row, a confirmed delete ends with the navigator holding just a
// DashboardPage, at depth 1.
TEST_F(ListSheet, DeletingTheOnlyOneLeavesTheDashboardAlone) {
    replyList(summary(7, "ST-7"));
    service.on("DELETE", "/api/stock-takings/7", TestService::text(204, ""));
    StockTakingListSheet* sheet = open(std::nullopt);
    // The confirmation waits on the dialog, so it runs detached. That lets the test press the
    // dialog's buttons while it is pending.
    runDetached(sheet->showDeleteConfirmation(row(sheet, 7)->summary()));
    drain();
    EXPECT_TRUE(dialogText().contains(QStringLiteral("Delete File")));
    screenshot(QStringLiteral("stock_taking_delete_confirmation"));
    pressDialogAction(QStringLiteral("Delete"));
    ASSERT_TRUE(waitFor([&] { return toastShown(QStringLiteral("File deleted successfully")); }));
    drain();
    EXPECT_EQ(ui->pageNames(), (QStringList{"DashboardPage"}));
    EXPECT_EQ(navigator->depth(), 1);
    // Without a reload: the list was asked for once.
    int listLoads = 0;
    // Exactly one GET of the list path means deleting the last entry did not trigger a reload.
    for (const auto& r : service.requests()) listLoads += r.path == QLatin1String("/api/stock-takings") ? 1 : 0;
    EXPECT_EQ(listLoads, 1);
}

// Deleting the active file (5) closes the sheet at once. After exactly 400 ms the navigator is
// left with only a StockListPage. It opens the first summary of the reload, 8, rather than the
// lower id 6, so the choice follows the reply's order.
TEST_F(ListSheet, DeletingTheActiveOneOpensTheFirstRemaining400MsLater) {
    replyList(summary(5, "ST-5") + "," + summary(6, "ST-6") + "," + summary(8, "ST-8"));
    replyList(summary(8, "ST-8") + "," + summary(6, "ST-6"));  // the reload, in the service's order
    service.on("DELETE", "/api/stock-takings/5", TestService::text(204, ""));
    StockTakingListSheet* sheet = open(5);
    runDetached(sheet->showDeleteConfirmation(row(sheet, 5)->summary()));
    drain();
    pressDialogAction(QStringLiteral("Delete"));
    ASSERT_TRUE(waitFor([&] { return toastShown(QStringLiteral("File deleted successfully")); }));
    drain();
    EXPECT_EQ(findVisible(QStringLiteral("stockTakingListSheet")), nullptr);
    // Advancing 399 ms and then 1 ms pins the delay to exactly 400 ms: one millisecond early, the
    // BasePage is still showing.
    advance(399);
    EXPECT_EQ(ui->pageNames(), (QStringList{"BasePage"}));
    advance(1);
    ASSERT_EQ(ui->pageNames(), (QStringList{"StockListPage"}));
    EXPECT_EQ(qobject_cast<stock_list::StockListPage*>(navigator->currentPage())->args(), (StockListArgs{8, false}));
}

// Deleting an inactive file reloads the list while the sheet stays open. The second reply has one
// row, so the wait ends once the sheet shows one row.
TEST_F(ListSheet, DeletingAnotherReloadsInPlaceAndAFailureIsShown) {
    replyList(summary(5, "ST-5") + "," + summary(6, "ST-6"));
    replyList(summary(5, "ST-5"));
    service.on("DELETE", "/api/stock-takings/6", TestService::text(204, ""));
    StockTakingListSheet* sheet = open(5);
    runDetached(sheet->showDeleteConfirmation(row(sheet, 6)->summary()));
    drain();
    pressDialogAction(QStringLiteral("Delete"));
    ASSERT_TRUE(waitFor([&] { return sheet->rows().size() == 1; }));
    EXPECT_NE(findVisible(QStringLiteral("stockTakingListSheet")), nullptr);
    // The sheet's route is still on top of the base page after the in-place reload.
    EXPECT_EQ(ui->pageNames(), (QStringList{"BasePage", "ModalBottomSheetRoute"}));

    // Cancel sends nothing.
    const int before = service.requestCount();
    // The request count is taken before the confirmation opens, so pressing Cancel must leave it
    // unchanged.
    runDetached(sheet->showDeleteConfirmation(row(sheet, 5)->summary()));
    drain();
    pressDialogAction(QStringLiteral("Cancel"));
    EXPECT_EQ(service.requestCount(), before);

    // The failing reply's message is expected both in the toast and in the sheet's error label.
    service.on("DELETE", "/api/stock-takings/5",
               TestService::json(500, R"({"response": {"status": "error", "message": "Locked"}})"));
    runDetached(sheet->showDeleteConfirmation(row(sheet, 5)->summary()));
    drain();
    pressDialogAction(QStringLiteral("Delete"));
    ASSERT_TRUE(waitFor([&] { return toastShown(QStringLiteral("Failed to delete: Locked")); }));
    auto* error = findVisible<QLabel>(QStringLiteral("stockTakingListError"));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text(), "Locked");
    // No loading indicator is left open after the failed delete.
    EXPECT_EQ(loadingCount(), 0);
}

// A failed load shows the server's message, "Down", in the error label, in the colour the test
// pins.
TEST_F(ListSheet, LoadFailureEmptyListAndConfirmationTexts) {
    service.enqueue("GET", "/api/stock-takings",
                    TestService::json(500, R"({"response": {"status": "error", "message": "Down"}})"));
    open(std::nullopt);
    auto* error = findVisible<QLabel>(QStringLiteral("stockTakingListError"));
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->text(), "Down");
    EXPECT_EQ(error->palette().color(QPalette::WindowText), QColor(0xFFBD0000));
    // Popping the sheet lets the next open create a new list holder. No further GET reply is
    // queued, and the test expects that load to end on the empty label.
    navigator->pop();
    drain();
    open(std::nullopt);  // a new holder loads again
    EXPECT_NE(findVisible(QStringLiteral("stockTakingListEmpty")), nullptr);

    // The first line of the confirmation text is the code, unless originalFilename is set. It is
    // used even when empty, which leaves the first line blank.
    StockTakingSummary s;
    s.code = QStringLiteral("ST-9");
    EXPECT_EQ(deleteConfirmationText(s), "ST-9\n\nAre you sure you want to delete this file?");
    s.originalFilename = QString();
    EXPECT_EQ(deleteConfirmationText(s), "\n\nAre you sure you want to delete this file?");
}

}  // namespace
}  // namespace stocura::testing
