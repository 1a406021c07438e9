// The file import and the link sheet through the real widgets, offscreen,
// over the HTTPS test service with the picker double and the manual clock.
#include <QLineEdit>

#include "core/widget/custom_button.h"
#include "features/audit/ui/pages/stock_taking/assign_and_preview_wizard.h"
#include "features/audit/ui/widgets/stock_taking/import_options_sheet.h"
#include "features/audit/ui/widgets/stock_taking/sheet_link_form.h"
#include "features/home/ui/widgets/google_sheet_link_sheet.h"
#include "stock_taking_ui_fixture.h"
#include "support/log_capture.h"

namespace stocura::testing {
namespace {

using namespace stock_taking;
using namespace stock_taking_replies;

class ImportSheets : public StockTakingUiTest {
protected:
    // The callback only counts, so tests can tell whether and how often a successful import ran
    // it.
    std::function<void()> counting() {
        return [this] { ++imported; };
    }
    int imported = 0;
};

TEST_F(ImportSheets, ThePickerOpensOnlyAfterTheSheetClosedAnd300Ms) {
    showImportOptionsSheet(page(), counting());
    drain();
    ASSERT_NE(findVisible(QStringLiteral("importOptionsSheet")), nullptr);
    screenshot(QStringLiteral("import_options_sheet"));
    // Clicking the file option closes the sheet at once; the picker opens only when the manual
    // clock reaches 300 ms, checked at 299 and then one more.
    click(findVisible(QStringLiteral("importOptionsFile")));
    EXPECT_EQ(findVisible(QStringLiteral("importOptionsSheet")), nullptr);
    advance(299);
    EXPECT_TRUE(env.filePicker->openings.empty());
    advance(1);
    ASSERT_EQ(env.filePicker->openings.size(), 1u);
    // The picker offers the three spreadsheet extensions and single selection.
    EXPECT_EQ(env.filePicker->openings[0].extensions, (QStringList{"csv", "xls", "xlsx"}));
    EXPECT_FALSE(env.filePicker->openings[0].allowMultiple);
    // Cancelled: a toast, the holder as it was, nothing sent.
    EXPECT_TRUE(toastShown(QStringLiteral("No file selected.")));
    // The double had no file chosen, so the pick counts as cancelled and the importer keeps an
    // empty value rather than an error.
    EXPECT_TRUE(importer().state().hasValue());
    EXPECT_EQ(importer().state().value(), std::nullopt);
    EXPECT_EQ(service.requestCount(), 0);

    // The page goes while the sheet's wait runs: no picker.
    QWidget* other = pushPage(QStringLiteral("OtherPage"));
    showImportOptionsSheet(other, counting());
    drain();
    click(findVisible(QStringLiteral("importOptionsFile")));
    // The page is removed before the 300 ms pass, and the openings count stays at the earlier one,
    // so no picker opens for a page that is gone.
    navigator->removeRoute(other);
    drain();
    advance(300);
    EXPECT_EQ(env.filePicker->openings.size(), 1u);
}

TEST_F(ImportSheets, ALinkChoiceOpensTheLinkSheet) {
    showImportOptionsSheet(page(), counting());
    drain();
    click(findVisible(QStringLiteral("importOptionsLink")));
    drain();
    EXPECT_NE(findVisible(QStringLiteral("googleSheetLinkSheet")), nullptr);
}

TEST_F(ImportSheets, ASuccessfulUploadRunsTheCallbackThenOpensTheWizard) {
    env.filePicker->choose(writeFile(QStringLiteral("stock.csv")));
    service.on("POST", "/api/stock-takings", TestService::json(200, envelope(importData(21))));
    QStringList seenWhenCalled;
    runDetached(pickFileAndUpload(page(), [&] {
        // Records the page stack as it stands when the callback runs; the expectation of BasePage
        // alone shows the callback runs before the wizard is pushed.
        seenWhenCalled = navigator->routes().empty() ? QStringList() : ui->pageNames();
        ++imported;
    }));
    ASSERT_TRUE(waitFor([&] { return ui->pageNames().contains(QStringLiteral("AssignAndPreviewWizard")); }));
    EXPECT_EQ(imported, 1);
    EXPECT_EQ(seenWhenCalled, (QStringList{"BasePage"}));  // before the wizard opened
    // No loading indicator is left once the wizard is open.
    EXPECT_EQ(loadingCount(), 0);
    EXPECT_EQ(importer().state().value()->stockTakingId, 21);
    auto* wizard = qobject_cast<AssignAndPreviewWizard*>(navigator->currentPage());
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->data(), *importer().state().value());
    // The file travels as the request's second multipart part, under its own name.
    EXPECT_EQ(service.requests().at(0).parts().at(1).fileName, "stock.csv");
}

TEST_F(ImportSheets, APageClosedDuringTheUploadGetsNoCallbackNorWizard) {
    env.filePicker->choose(writeFile(QStringLiteral("stock.xlsx")));
    // The gate holds the reply until release, so the page can be removed while the upload is still
    // in flight.
    auto gate = std::make_shared<ReplyGate>();
    service.on("POST", "/api/stock-takings", TestService::json(200, envelope(importData(22))).heldBy(gate));
    QWidget* other = pushPage(QStringLiteral("OtherPage"));
    runDetached(pickFileAndUpload(other, counting()));
    ASSERT_TRUE(service.waitForRequests(1));
    navigator->removeRoute(other);
    drain();
    gate->release();
    // The importer still stores the result, but with its page gone the callback does not run, no
    // wizard is pushed and the loading indicator is removed.
    ASSERT_TRUE(waitFor([&] { return importer().state().hasValue() && importer().state().value(); }));
    drain();
    EXPECT_EQ(importer().state().value()->stockTakingId, 22);
    EXPECT_EQ(imported, 0);
    EXPECT_EQ(ui->pageNames(), (QStringList{"BasePage"}));
    EXPECT_EQ(loadingCount(), 0);
}

TEST_F(ImportSheets, AFailedUploadToastsTheServicesMessage) {
    env.filePicker->choose(writeFile(QStringLiteral("stock.csv")));
    service.on("POST", "/api/stock-takings",
               TestService::json(422, R"({"response": {"status": "error", "message": "The sheet has no rows."}})"));
    // Capture starts before the upload so the logged failure line can be checked.
    LogCapture log;
    runDetached(pickFileAndUpload(page(), counting()));
    ASSERT_TRUE(waitFor([&] { return toastShown(QStringLiteral("The sheet has no rows.")); }));
    EXPECT_EQ(loadingCount(), 0);
    EXPECT_EQ(imported, 0);
    // The failure is kept in the importer's state as an error.
    EXPECT_TRUE(importer().state().hasError());
    EXPECT_TRUE(log.contains(QStringLiteral("Error picking/uploading file: The sheet has no rows.")));

    // A file of another kind typed into the dialog: refused before any request.
    env.filePicker->choose(writeFile(QStringLiteral("notes.txt")));
    runDetached(pickFileAndUpload(page(), counting()));
    ASSERT_TRUE(waitFor([&] {
        return toastShown(QStringLiteral("Cannot upload \"notes.txt\": only CSV, XLS or XLSX files can be imported."));
    }));
    // notes.txt is refused by its kind, so the count stays at the one request from the failed
    // upload above.
    EXPECT_EQ(service.requestCount(), 1);
}

class LinkSheet : public ImportSheets {
protected:
    // The form is found by object name among visible widgets, so it is null when no link sheet
    // shows.
    SheetLinkForm* form() { return findVisible<SheetLinkForm>(QStringLiteral("sheetLinkForm")); }
    void type(const QString& text) {
        QLineEdit* field = form()->field();
        field->setFocus();
        QTest::keyClicks(field, text);
        drain();
    }
    // The button's caption is read from its first child label.
    QString primaryText() { return form()->primaryButton()->findChild<QLabel*>()->text(); }
};

TEST_F(LinkSheet, BlankDoesNothing) {
    showGoogleSheetLinkSheet(page(), counting());
    drain();
    // With only spaces, the click sends nothing, the importer state is untouched and no prompt
    // toast appears.
    type(QStringLiteral("    "));
    click(form()->primaryButton());
    EXPECT_EQ(service.requestCount(), 0);
    EXPECT_TRUE(importer().state().hasValue());
    EXPECT_FALSE(toastShown(QStringLiteral("Please enter a Google Sheet link")));
}

TEST_F(LinkSheet, AFailureShowsSyncErrorAndSyncFailAndIsLoggedOnce) {
    service.on("POST", "/api/stock-takings",
               TestService::json(422, R"({"response": {"status": "error", "message": "Sheet is not published"}})"));
    showGoogleSheetLinkSheet(page(), counting());
    drain();
    // The link is typed with spaces around it; the request body carries it trimmed while the form
    // keeps it as typed.
    type(QStringLiteral("  https://docs.example/sheet  "));
    LogCapture log;
    click(form()->primaryButton());
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    drain();
    EXPECT_EQ(service.requests().at(0).jsonBody()["google_sheet_link"], "https://docs.example/sheet");
    EXPECT_TRUE(dialogText().contains(QStringLiteral("Sync Error")));
    EXPECT_TRUE(dialogText().contains(QStringLiteral("Sheet is not published")));
    int lines = 0;
    // The message must appear in exactly one log line; on failure all captured lines are printed.
    for (const QString& line : log.lines()) lines += line.contains(QStringLiteral("Sheet is not published")) ? 1 : 0;
    EXPECT_EQ(lines, 1) << log.lines().join('\n').toStdString();
    // After OK, the fail row shows and the button reads "Try Again"; typing one more character
    // hides the row and restores "Sync".
    pressDialogAction(QStringLiteral("OK"));
    EXPECT_TRUE(form()->failRow()->isVisible());
    EXPECT_EQ(primaryText(), "Try Again");
    EXPECT_EQ(form()->link(), "  https://docs.example/sheet  ");  // the sheet stays with the typed link
    screenshot(QStringLiteral("google_sheet_link_sheet_failed"));
    type(QStringLiteral("x"));
    EXPECT_FALSE(form()->failRow()->isVisible());
    EXPECT_EQ(primaryText(), "Sync");
    EXPECT_EQ(imported, 0);
}

TEST_F(LinkSheet, EnterInTheFieldSyncsAsTheButtonDoes) {
    service.on("POST", "/api/stock-takings",
               TestService::json(422, R"({"response": {"status": "error", "message": "Sheet is not published"}})"));
    showGoogleSheetLinkSheet(page(), counting());
    drain();
    type(QStringLiteral("https://docs.example/sheet"));
    // Return in the field sends one sync request and ends in the same error dialog, which OK then
    // dismisses.
    QTest::keyClick(form()->field(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return dialog() != nullptr; }));
    EXPECT_EQ(service.requestCount(), 1);
    pressDialogAction(QStringLiteral("OK"));
}

TEST_F(LinkSheet, ReopenedAfterAnEarlierSuccessItOpensNothing) {
    service.on("POST", "/api/stock-takings", TestService::json(200, envelope(importData(9))));
    // An earlier successful sync leaves a value in the importer, yet opening the sheet shows only
    // the form over BasePage, with no wizard and no callback.
    runTask(importer().syncFromGoogleSheet(QStringLiteral("https://a")));
    showGoogleSheetLinkSheet(page(), counting());
    drain();
    EXPECT_NE(form(), nullptr);
    EXPECT_EQ(ui->pageNames(), (QStringList{"BasePage", "ModalBottomSheetRoute"}));
    EXPECT_EQ(imported, 0);
}

TEST_F(LinkSheet, WithoutACallbackSuccessClosesTheSheetAndOpensTheWizard) {
    service.on("POST", "/api/stock-takings", TestService::json(200, envelope(importData(9))));
    // With no callback, success closes the sheet and pushes the wizard directly over BasePage.
    showGoogleSheetLinkSheet(page());  // as the home page opens it
    drain();
    type(QStringLiteral("https://docs/sheet"));
    click(form()->primaryButton());
    ASSERT_TRUE(waitFor([&] { return ui->pageNames().contains(QStringLiteral("AssignAndPreviewWizard")); }));
    drain();
    EXPECT_EQ(findVisible(QStringLiteral("googleSheetLinkSheet")), nullptr);
    EXPECT_EQ(ui->pageNames(), (QStringList{"BasePage", "AssignAndPreviewWizard"}));
}

TEST_F(LinkSheet, WithACallbackItRunsBeforeTheWizard) {
    service.on("POST", "/api/stock-takings", TestService::json(200, envelope(importData(9))));
    showGoogleSheetLinkSheet(page(), counting());
    drain();
    type(QStringLiteral("https://docs/sheet"));
    click(form()->primaryButton());
    EXPECT_FALSE(form()->primaryButton()->isEnabled());  // spinner while loading
    // Once the callback has counted one, the wizard is over BasePage and the sheet's route is gone
    // from the stack.
    ASSERT_TRUE(waitFor([&] { return imported == 1; }));
    drain();
    EXPECT_EQ(ui->pageNames(), (QStringList{"BasePage", "AssignAndPreviewWizard"}));
}

}  // namespace
}  // namespace stocura::testing
