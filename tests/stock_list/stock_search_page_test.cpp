// The stock search page on the manual clock: the 500 ms debounce, submit,
// clear, closing and reopening, and removal from the results.
#include <QLineEdit>

#include "features/audit/provider/stock_list/stock_list_providers.h"
#include "features/audit/ui/pages/stock_list/stock_search_page.h"
#include "core/widget/lazy_rows_view.h"
#include "features/audit/ui/widgets/stock_list/stock_card.h"
#include "stock_page_fixture.h"

namespace stocura::testing {
namespace {

using namespace stock_list;
using namespace stock_replies;
using namespace std::chrono_literals;

// Each test starts on a search page for stock-taking 5, with the stock endpoint answering three
// rows and no next page.
class StockSearchPageTest : public StockPageTest {
protected:
    void SetUp() override {
        StockPageTest::SetUp();
        service.on("GET", "/api/stocks", TestService::json(200, page(false, stocks(1, 3))));
        open();
    }
    void open() {
        // Each call pushes a new page, so reopening after a pop gets a fresh widget.
        navigator->push(new StockSearchPage(5, QString()));
        drain();
        searchPage = qobject_cast<StockSearchPage*>(navigator->currentPage());
        ASSERT_NE(searchPage, nullptr);
    }
    void type(const QString& text) {
        searchPage->field()->setText(text);
        // type sets the field text and then calls the change handler itself.
        searchPage->onSearchChanged(text);
        drain();
    }
    QString message() const {
        auto* l = findVisible<QLabel>(QStringLiteral("searchMessage"));
        return l ? l->text() : QString();
    }
    std::size_t keywordRequests() const {
        std::size_t n = 0;
        // Requests without "keyword=" are not counted, so any plain list load is left out.
        for (const auto& r : stockRequests()) n += r.find("keyword=") != std::string::npos;
        return n;
    }
    StockSearchPage* searchPage = nullptr;
};

TEST_F(StockSearchPageTest, SpacesShowTheHintAndSendNothing) {
    type(QStringLiteral("   "));
    // The manual clock passes 600 ms, beyond the 500 ms debounce, yet a keyword of spaces sends
    // nothing.
    env.clock().advance(600ms);
    drain();
    EXPECT_EQ(message(), "Enter a keyword to search stocks");
    EXPECT_TRUE(searchPage->clearButton()->isVisible());
    EXPECT_EQ(keywordRequests(), 0u);
    screenshot(QStringLiteral("stock_search_page_empty"));
}

TEST_F(StockSearchPageTest, TypingSearchesAfterTheDebounceAndCancellingWithinItSendsNothing) {
    type(QStringLiteral("ab"));
    // 499 ms is one short of the debounce; typing again restarts the wait, so only "abc" is sent,
    // after a further 500 ms, and "ab" never is.
    env.clock().advance(499ms);
    drain();
    EXPECT_EQ(keywordRequests(), 0u);
    type(QStringLiteral("abc"));
    env.clock().advance(500ms);
    ASSERT_TRUE(waitFor([&] { return searchPage->resultsView()->builtRows().size() == 3; }));
    EXPECT_EQ(stockRequests(),
              (std::vector<std::string>{"GET /api/stocks?stock_taking_id=5&page=1&per_page=50&keyword=abc"}));
    screenshot(QStringLiteral("stock_search_page_results"));

    type(QStringLiteral("abcd"));
    // Cancel within the debounce stops the pending "abcd" search, so a further second later the
    // count is still the single "abc" request.
    click(searchPage->cancelButton());  // within 500 ms
    env.clock().advance(1s);
    drain();
    EXPECT_EQ(keywordRequests(), 1u);
}

TEST_F(StockSearchPageTest, SubmitSendsOneRequestAndClearBeforeTheTimerSendsNone) {
    type(QStringLiteral("cola"));
    // Return searches at once and drops the pending debounce, so advancing the clock adds no
    // second request; the extra drains give any stray request time to appear.
    QTest::keyClick(searchPage->field(), Qt::Key_Return);
    EXPECT_FALSE(searchPage->debouncePending());
    env.clock().advance(1s);
    ASSERT_TRUE(waitFor([&] { return keywordRequests() == 1u; }));
    for (int i = 0; i < 10; ++i) drain();
    EXPECT_EQ(keywordRequests(), 1u);

    type(QStringLiteral("tea"));
    // Clear before the timer fires sends nothing, empties the field and brings back the hint.
    click(searchPage->clearButton());
    env.clock().advance(1s);
    drain();
    EXPECT_EQ(keywordRequests(), 1u);
    EXPECT_EQ(searchPage->field()->text(), "");
    EXPECT_EQ(message(), "Enter a keyword to search stocks");
}

TEST_F(StockSearchPageTest, NothingFoundAndReopeningStartsEmpty) {
    // This later reply is the one served for the search, so the results are empty and the no-match
    // message names the keyword.
    service.on("GET", "/api/stocks", TestService::json(200, page(false, {})));
    type(QStringLiteral("zzz"));
    env.clock().advance(500ms);
    ASSERT_TRUE(waitFor([&] { return message() == "No stocks match \"zzz\""; }));
    screenshot(QStringLiteral("stock_search_page_no_results"));
    navigator->pop();
    drain();
    // Reopening shows an empty field, and the search state for stock-taking 5 in the container is
    // back at its default.
    open();
    EXPECT_EQ(searchPage->field()->text(), "");
    EXPECT_EQ(env.container().read(stockSearchProvider(5))->state(), StockSearchState{});
}

TEST_F(StockSearchPageTest, RemovedStockStaysInTheResults) {
    service.on("DELETE", "/api/stocks", TestService::json(200, envelope("null")));
    type(QStringLiteral("s"));
    env.clock().advance(500ms);
    ASSERT_TRUE(waitFor([&] { return searchPage->resultsView()->builtRows().size() == 3; }));
    auto* card = qobject_cast<StockCard*>(searchPage->resultsView()->rowWidget(0));
    ASSERT_NE(card, nullptr);
    // The list notifier for the same stock-taking is read and allowed to finish its load, so the
    // deletion can be seen in its items.
    auto list = env.container().read(stockListProvider(5));
    ASSERT_TRUE(waitFor([&] { return !list->state().loading; }));
    click(card->removeButton());
    ASSERT_TRUE(waitFor([&] { return findVisible(QStringLiteral("removeConfirm")) != nullptr; }));
    click(findVisible(QStringLiteral("removeConfirm")));
    ASSERT_TRUE(waitFor([&] {
        for (const auto& r : service.requests())
            if (r.method == "DELETE") return true;
        return false;
    }));
    // After the delete the list holds two rows, while the search view still shows all three.
    ASSERT_TRUE(waitFor([&] { return list->state().items.size() == 2u; }));
    EXPECT_EQ(searchPage->resultsView()->rowCount(), 3);
}

}  // namespace
}  // namespace stocura::testing
