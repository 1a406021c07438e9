// The update sheets and the stock list page's import entries through the
// real widgets over the HTTPS test service.
#include <QCheckBox>
#include <QLineEdit>

#include "core/widget/custom_button.h"
#include "features/audit/provider/stock_list/stock_list_providers.h"
#include "features/audit/ui/pages/stock_list/stock_list_page.h"
#include "features/audit/ui/widgets/stock_taking/sheet_link_form.h"
#include "features/audit/ui/widgets/stock_taking/update_stock_sheet.h"
#include "features/audit/ui/widgets/stock_taking/update_stock_url_sheet.h"
#include "stock_taking_ui_fixture.h"

namespace stocura::testing {
namespace {

using namespace stock_taking;
using namespace stock_taking_replies;

class UpdateSheets : public StockTakingUiTest {
protected:
    // The list of stock taking 5 with a keyword and filters applied.
    void filteredList() {
        // Gives the stock list of stock taking 5 a keyword and filters so the tests can see
        // whether an update resets them.
        auto list = env.container().read(stock_list::stockListProvider(5));
        runTask(list->search(QStringLiteral("shoe")));
        runTask(list->applyFilters({3}, {4}));
        // Clearing the recorded requests leaves only the requests made by the action under test.
        service.clearRequests();
    }
    // Returns the request line of the last /api/stocks request, or an empty string when no reload
    // happened after the clear.
    std::string lastStocksQuery() const {
        std::string last;
        for (const auto& r : service.requests())
            if (r.path == QLatin1String("/api/stocks")) last = stock_replies::rawLine(r);
        return last;
    }
    stock_list::StockListNotifier& list() { return *env.container().read(stock_list::stockListProvider(5)); }
    // Returns null once the sheet is closed, which the tests use to check that it closed.
    UpdateStockUrlSheet* urlSheet() { return findVisible<UpdateStockUrlSheet>(QStringLiteral("updateStockUrlSheet")); }
    void typeLink(const QString& text) {
        // The text is typed as key clicks into the focused field, so the sheet's text-change
        // handling runs just as it does for a user.
        QLineEdit* field = urlSheet()->form()->field();
        field->setFocus();
        QTest::keyClicks(field, text);
        drain();
    }
    // Counts the calls to onDone. The tests expect 1 after a completed update and 0 whenever the
    // page or sheet went away first.
    int done = 0;
    std::function<void()> onDone() {
        return [this] { ++done; };
    }
};

TEST_F(UpdateSheets, TheFileUpdateKeepsUnmatchedStocksThenResetsAndReloads) {
    filteredList();
    // The picker double is given the file before the sheet opens, so choosing the file option
    // picks it without any dialog.
    env.filePicker->choose(writeFile(QStringLiteral("new.csv")));
    service.on("POST", "/api/stock-takings/5/update", TestService::json(200, envelope(importData(5))));
    showUpdateStockSheet(page(), 5, onDone());
    drain();
    ASSERT_NE(findVisible(QStringLiteral("updateOptionsSheet")), nullptr);
    screenshot(QStringLiteral("update_stocks_sheet"));
    click(findVisible(QStringLiteral("updateOptionsFile")));
    // Moving the manual clock forward 300 ms lets the timed steps that follow the tap run.
    advance(300);
    ASSERT_TRUE(waitFor([&] { return done == 1; }));
    const auto update = service.requests().at(0);
    EXPECT_EQ(update.path, "/api/stock-takings/5/update");
    EXPECT_EQ(update.parts().at(1).name, "preserve_unmatched_stocks");
    EXPECT_EQ(update.parts().at(1).data, "1");
    EXPECT_TRUE(toastShown(QStringLiteral("Stock updated successfully")));
    // The reload after a successful update carries no keyword and no filters, because the list
    // state was reset first.
    EXPECT_EQ(lastStocksQuery(), "GET /api/stocks?stock_taking_id=5&page=1&per_page=50");
    EXPECT_FALSE(list().state().keyword.has_value() && !list().state().keyword->isEmpty());
    EXPECT_TRUE(list().state().selectedGroupIds.values().empty());
    EXPECT_FALSE(env.container().read(stock_list::stockFiltersProvider(5))->state().hasAnySelection());
    EXPECT_EQ(loadingCount(), 0);
}

TEST_F(UpdateSheets, CancelledPickAndAFailedUpdateChangeNothing) {
    filteredList();
    // With no file queued in the picker, the pick ends without a file and only a toast is shown.
    runDetached(pickFileAndUpdate(page(), 5, onDone()));
    drain();
    EXPECT_TRUE(toastShown(QStringLiteral("No file selected.")));
    env.filePicker->choose(writeFile(QStringLiteral("new.xls")));
    // A reply whose data is null fails the update, so onDone is not called, the keyword stays and
    // no reload is made.
    service.on("POST", "/api/stock-takings/5/update", TestService::json(200, envelope("null")));
    runDetached(pickFileAndUpdate(page(), 5, onDone()));
    ASSERT_TRUE(waitFor([&] { return toastShown(QStringLiteral("Empty response from server.")); }));
    EXPECT_EQ(done, 0);
    EXPECT_EQ(list().state().keyword, "shoe");
    EXPECT_EQ(lastStocksQuery(), "");
    EXPECT_EQ(loadingCount(), 0);
}

TEST_F(UpdateSheets, APageClosedDuringTheReloadGetsNoOnDone) {
    filteredList();
    env.filePicker->choose(writeFile(QStringLiteral("new.csv")));
    service.on("POST", "/api/stock-takings/5/update", TestService::json(200, envelope(importData(5))));
    auto gate = std::make_shared<ReplyGate>();
    // The gate holds back the reload's reply until the page has been closed.
    service.enqueue("GET", "/api/stocks", TestService::json(200, stock_replies::page(false, {})).heldBy(gate));
    QWidget* other = pushPage(QStringLiteral("OtherPage"));
    runDetached(pickFileAndUpdate(other, 5, onDone()));
    ASSERT_TRUE(service.waitForRequests(2));  // the update, then the reload
    navigator->removeRoute(other);
    drain();
    // Objects queued for deletion are destroyed now, so the page no longer exists when the held
    // reply arrives.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    gate->release();
    ASSERT_TRUE(waitFor([&] { return !list().state().loading; }));
    drain();
    EXPECT_EQ(done, 0);
}

TEST_F(UpdateSheets, TheLinkSheetSendsTheTrimmedLinkWithTheFlagOfTheMoment) {
    filteredList();
    auto gate = std::make_shared<ReplyGate>();
    service.on("POST", "/api/stock-takings/5/update", TestService::json(200, envelope(importData(5))).heldBy(gate));
    showUpdateStockUrlSheet(page(), 5, onDone());
    drain();
    ASSERT_NE(urlSheet(), nullptr);
    // The preserve box starts out checked.
    EXPECT_TRUE(urlSheet()->preserveBox()->isChecked());
    screenshot(QStringLiteral("update_stock_url_sheet"));
    click(urlSheet()->form()->primaryButton());
    // An empty link is refused with a toast and no request is sent.
    EXPECT_TRUE(toastShown(QStringLiteral("Please enter a Google Sheet link")));
    EXPECT_EQ(service.requestCount(), 0);

    // The leading spaces and the trailing tab must be trimmed away from the link that is sent.
    typeLink(QStringLiteral("  https://docs/sheet \t"));
    click(urlSheet()->form()->primaryButton());
    ASSERT_TRUE(service.waitForRequests(1));
    // While the gate holds the reply, the sheet shows loading and its primary button is disabled.
    EXPECT_TRUE(urlSheet()->isLoading());
    EXPECT_FALSE(urlSheet()->form()->primaryButton()->isEnabled());
    urlSheet()->preserveBox()->click();  // mid-request: changes nothing sent
    // Unchecking the box in mid-request changes the sheet's state, yet the body below still
    // carries true. The flag is captured at the moment of sending.
    EXPECT_FALSE(urlSheet()->preserveUnmatched());
    gate->release();
    ASSERT_TRUE(waitFor([&] { return done == 1; }));
    drain();
    EXPECT_EQ(
        service.requests().at(0).jsonBody().dump(),
        R"({"import_method":"google_sheet","google_sheet_link":"https://docs/sheet","preserve_unmatched_stocks":true})");
    EXPECT_EQ(urlSheet(), nullptr);  // closed after onDone
    EXPECT_EQ(lastStocksQuery(), "GET /api/stocks?stock_taking_id=5&page=1&per_page=50");
}

TEST_F(UpdateSheets, ALinkFailureShowsSyncFailAndTypingClearsIt) {
    service.on("POST", "/api/stock-takings/5/update",
               TestService::json(422, R"({"response": {"status": "error", "message": "Not a sheet"}})"));
    showUpdateStockUrlSheet(page(), 5, onDone());
    drain();
    typeLink(QStringLiteral("https://x"));
    click(urlSheet()->form()->primaryButton());
    // The 422 reply's message is shown as a toast, and the sheet switches into its sync-failed
    // state.
    ASSERT_TRUE(waitFor([&] { return urlSheet()->syncFailed(); }));
    drain();
    EXPECT_TRUE(toastShown(QStringLiteral("Not a sheet")));
    EXPECT_TRUE(urlSheet()->form()->failRow()->isVisible());
    // In the failed state the primary button offers "Try Again" and the fail row becomes visible.
    EXPECT_EQ(urlSheet()->form()->primaryButton()->findChild<QLabel*>()->text(), "Try Again");
    screenshot(QStringLiteral("update_stock_url_sheet_failed"));
    typeLink(QStringLiteral("y"));
    // Typing any further text clears the failed state, and the button label returns to "Update".
    EXPECT_FALSE(urlSheet()->syncFailed());
    EXPECT_EQ(urlSheet()->form()->primaryButton()->findChild<QLabel*>()->text(), "Update");
    EXPECT_EQ(done, 0);
}

TEST_F(UpdateSheets, ASheetClosedMidRequestResetsNothing) {
    filteredList();
    auto gate = std::make_shared<ReplyGate>();
    service.on("POST", "/api/stock-takings/5/update", TestService::json(200, envelope(importData(5))).heldBy(gate));
    showUpdateStockUrlSheet(page(), 5, onDone());
    drain();
    typeLink(QStringLiteral("https://x"));
    click(urlSheet()->form()->primaryButton());
    ASSERT_TRUE(service.waitForRequests(1));
    // The sheet is cancelled while the update is still held, before any reply arrives.
    click(urlSheet()->form()->cancelButton());
    drain();
    gate->release();
    // The wait gives the released reply time to arrive. It must neither reset the list, reload it
    // nor show the success toast.
    QTest::qWait(200);
    drain();
    EXPECT_EQ(done, 0);
    EXPECT_EQ(list().state().keyword, "shoe");
    EXPECT_EQ(service.requestCount(), 1);
    EXPECT_FALSE(toastShown(QStringLiteral("Stock updated successfully")));
}

// Reuses the update fixture for the stock list page's own entry points.
class StockListEntries : public UpdateSheets {};

TEST_F(StockListEntries, MenuEntriesOpenTheirSheetsAndTheCodeChipFollowsTheList) {
    auto gate = std::make_shared<ReplyGate>();
    service.enqueue(
        "GET", "/api/stock-takings",
        TestService::json(200, envelope("[" + summary(4, "ST-4") + "," + summary(5, "ST-5") + "]")).heldBy(gate));
    openStockList(5);
    auto* page = qobject_cast<stock_list::StockListPage*>(navigator->currentPage());
    ASSERT_NE(page, nullptr);
    // The code chip stays hidden while the held stock-taking list is still loading.
    EXPECT_FALSE(page->codeChip()->isVisible());  // while the list loads
    gate->release();
    ASSERT_TRUE(waitFor([&] { return page->codeChip()->isVisible(); }));
    // After the list arrives, the chip shows the code of the entry whose id matches the page, here
    // 5.
    EXPECT_EQ(page->codeChip()->text(), "ST-5");

    // Menu entries 1, 2 and 3 open the import options, the stock-taking list and the update
    // options, in that order. Each sheet is popped before the next entry is tried.
    page->handleMenuEntry(1);
    drain();
    EXPECT_NE(findVisible(QStringLiteral("importOptionsSheet")), nullptr);
    navigator->pop();
    drain();
    page->handleMenuEntry(2);
    drain();
    auto* sheet = findVisible(QStringLiteral("stockTakingListSheet"));
    ASSERT_NE(sheet, nullptr);
    navigator->pop();
    drain();
    page->handleMenuEntry(3);
    drain();
    EXPECT_NE(findVisible(QStringLiteral("updateOptionsSheet")), nullptr);
    navigator->pop();
    drain();

    // A successful re-import from the page turns it to scan-only.
    env.filePicker->choose(writeFile(QStringLiteral("new.csv")));
    service.on("POST", "/api/stock-takings/5/update", TestService::json(200, envelope(importData(5))));
    page->handleMenuEntry(3);
    drain();
    click(findVisible(QStringLiteral("updateOptionsFile")));
    advance(300);
    // A successful re-import through entry 3 switches the page into scan-only mode.
    ASSERT_TRUE(waitFor([&] { return page->scanOnly(); }));
}

TEST_F(StockListEntries, NoCodeChipForAnIdMissingFromTheList) {
    service.enqueue("GET", "/api/stock-takings", TestService::json(200, envelope("[" + summary(4, "ST-4") + "]")));
    openStockList(5);
    auto* page = qobject_cast<stock_list::StockListPage*>(navigator->currentPage());
    // The check waits until the list notifier has finished loading, so the hidden chip reflects a
    // loaded list without id 5 rather than a list still loading.
    ASSERT_TRUE(waitFor([&] {
        return service.requestCount() >= 1 &&
               !env.container().read(stock_taking::stockTakingListNotifierProvider)->state().isLoading();
    }));
    drain();
    EXPECT_FALSE(page->codeChip()->isVisible());
}

}  // namespace
}  // namespace stocura::testing
