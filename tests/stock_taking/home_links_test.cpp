// The home page's links to the stock-taking import are the real pieces.
#include "features/home/ui/home_links.h"
#include "core/widget/draggable_sheet.h"
#include "features/audit/ui/widgets/stock_taking/stock_taking_list_sheet.h"
#include "features/home/ui/widgets/google_sheet_link_sheet.h"
#include "stock_taking_ui_fixture.h"

namespace stocura::testing {
namespace {

using namespace stock_taking;
using namespace stock_taking_replies;

class HomeLinkRows : public StockTakingUiTest {};

// The link set's sheet builders, picker and upload are checked against the real import pieces. The
// list sheet comes wrapped in a DraggableSheet, and the picker gives nothing until the double has
// a file chosen. After that it gives that file's name and path, and syncing a file stores the
// returned stock-taking id in the importer.
TEST_F(HomeLinkRows, SheetsPickerAndUploadAreTheImportsOwn) {
    const HomeLinks links = defaultHomeLinks();
    std::unique_ptr<QWidget> list(links.stockTakingListSheet());
    auto* draggable = qobject_cast<DraggableSheet*>(list.get());
    ASSERT_NE(draggable, nullptr);
    auto* sheet = qobject_cast<StockTakingListSheet*>(draggable->content());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->activeStockTakingId(), std::nullopt);  // nothing is open on the home page
    std::unique_ptr<QWidget> link(links.googleSheetLinkSheet());
    EXPECT_NE(qobject_cast<GoogleSheetLinkSheet*>(link.get()), nullptr);

    // No file has been chosen on the picker double yet, so the pick yields no file.
    EXPECT_EQ(runTask(links.pickSpreadsheetFile()), std::nullopt);
    const QString path = writeFile(QStringLiteral("home.csv"));
    env.filePicker->choose(path);
    const auto picked = runTask(links.pickSpreadsheetFile());
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->name, "home.csv");
    EXPECT_EQ(picked->path, path);

    service.on("POST", "/api/stock-takings", TestService::json(200, envelope(importData(41))));
    EXPECT_EQ(runTask(links.syncFromFile(path)).stockTakingId, 41);
    EXPECT_EQ(importer().state().value()->stockTakingId, 41);
}

}  // namespace
}  // namespace stocura::testing
