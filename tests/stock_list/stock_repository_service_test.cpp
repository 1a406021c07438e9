// The stock list's requests as the service receives them (raw query text,
// form and multipart bodies) and its replies read over real HTTPS.
#include <QTemporaryDir>

#include "core/error/app_exception.h"
#include "core/utils/error_extraction.h"
#include "features/audit/provider/stock_list/stock_list_providers.h"
#include "http/http_test_support.h"
#include "stock_replies.h"

namespace stocura::testing {
namespace {

using namespace stock_list;
using namespace stock_replies;
using Lines = std::vector<std::string>;

// Reads the repository and the per-stock-taking list and search notifiers from the environment's
// container, which the recorded requests are checked against.
class StockRepositoryOverService : public HttpFixture {
protected:
    StockRepository& repo() { return *env.container().read(stockRepositoryProvider); }
    std::shared_ptr<StockListNotifier> list(int id) { return env.container().read(stockListProvider(id)); }
    std::shared_ptr<StockSearchNotifier> search(int id) { return env.container().read(stockSearchProvider(id)); }
    // Requires at least one recorded request, since back() is taken on the list of lines.
    static std::string lastRaw(const TestService& s) { return rawLines(s).back(); }
};

TEST_F(StockRepositoryOverService, ListActionsSendTheseExactQueries) {
    // One reply registered with on serves every request this test makes, unlike enqueue below,
    // which hands out one reply per request in order.
    service.on("GET", "/api/stocks", TestService::json(200, page(true, stocks(1, 2))));
    const auto holder = list(5);
    // Reading the provider starts the first page load by itself; the test waits for that request
    // and then for loading to end before reading the line.
    ASSERT_TRUE(service.waitForRequests(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !holder->state().loading; }));
    EXPECT_EQ(lastRaw(service), "GET /api/stocks?stock_taking_id=5&page=1&per_page=50");

    runTask(holder->loadNext());
    EXPECT_EQ(lastRaw(service), "GET /api/stocks?stock_taking_id=5&page=2&per_page=50");

    // Group ids 3, 3, 5 come out as two indexed entries, so the duplicate is dropped; the brackets
    // are sent percent-encoded as %5B and %5D.
    runTask(holder->applyFilters({3, 3, 5}, {}));
    EXPECT_EQ(lastRaw(service),
              "GET /api/stocks?stock_taking_id=5&page=1&per_page=50&group_ids%5B0%5D=3&group_ids%5B1%5D=5");

    runTask(holder->applyFilters({}, {9, 2, 7}));  // locations in the order they were ticked
    // No group ids remain in this query, so each applyFilters call replaces both lists rather than
    // adding to them.
    EXPECT_EQ(lastRaw(service),
              "GET "
              "/api/"
              "stocks?stock_taking_id=5&page=1&per_page=50&location_ids%5B0%5D=9&location_ids%5B1%5D=2&location_ids%"
              "5B2%5D=7");

    runTask(holder->search(QStringLiteral("a&b=c+#% é")));
    // Every reserved character, the spaces and the accented letter (as its two UTF-8 bytes) are
    // percent-encoded, and the keyword comes before the location filters the list still holds.
    EXPECT_EQ(lastRaw(service),
              "GET /api/stocks?stock_taking_id=5&page=1&per_page=50&keyword=a%26b%3Dc%2B%23%25%20%C3%A9"
              "&location_ids%5B0%5D=9&location_ids%5B1%5D=2&location_ids%5B2%5D=7");

    // After the filters are reset, an empty keyword leaves the query at stock-taking, page and
    // per_page only.
    runTask(holder->resetFilters());
    runTask(holder->search(QString()));  // the empty keyword is not sent
    EXPECT_EQ(lastRaw(service), "GET /api/stocks?stock_taking_id=5&page=1&per_page=50");
    EXPECT_EQ(holder->state().keyword, "");

    runTask(holder->search(QStringLiteral("  x ")));  // the list sends its keyword as given
    EXPECT_EQ(lastRaw(service), "GET /api/stocks?stock_taking_id=5&page=1&per_page=50&keyword=%20%20x%20");
}

TEST_F(StockRepositoryOverService, SearchTrimsAndSendsNothingForSpaces) {
    service.on("GET", "/api/stocks", TestService::json(200, page(false, stocks(1, 1))));
    const auto holder = search(5);
    // Unlike the list, the search notifier trims its keyword; a keyword of spaces sends nothing
    // and puts its state back to the default.
    runTask(holder->search(QStringLiteral("  abc ")));
    EXPECT_EQ(rawLines(service), (Lines{"GET /api/stocks?stock_taking_id=5&page=1&per_page=50&keyword=abc"}));
    EXPECT_EQ(holder->state().keyword, "abc");
    runTask(holder->search(QStringLiteral("   ")));
    EXPECT_EQ(service.requestCount(), 1);
    EXPECT_EQ(holder->state(), StockSearchState{});
}

TEST_F(StockRepositoryOverService, OptionsReadTheEnvelopeList) {
    service.enqueue(
        "GET", "/api/locations",
        TestService::json(200, envelope("[" + location(1, "A", group(2, "Bravo")) + ", " + location(2, "B") + "]")));
    // The second reply's data is an object and the third's a list holding a number: the first
    // reads as an empty list, while the second fails with a read error.
    service.enqueue("GET", "/api/locations", TestService::json(200, envelope(R"({"a": 1})")));
    service.enqueue("GET", "/api/locations", TestService::json(200, envelope("[1]")));
    // This group reply is marked "error", yet its list is still returned.
    service.enqueue("GET", "/api/groups", TestService::json(200, envelope("[" + group(3, "Drinks") + "]", "error")));

    const auto locations = runTask(repo().fetchLocations(5));
    ASSERT_EQ(locations.size(), 2u);
    EXPECT_EQ(locations[0].group->name, "Bravo");
    EXPECT_TRUE(runTask(repo().fetchLocations(5)).empty());  // data not a list
    EXPECT_THROW(runTask(repo().fetchLocations(5)), json::JsonReadError);
    const auto groups = runTask(repo().fetchGroups(5));  // status is not examined
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].name, "Drinks");
    EXPECT_EQ(rawLines(service), (Lines{"GET /api/locations?stock_taking_id=5", "GET /api/locations?stock_taking_id=5",
                                        "GET /api/locations?stock_taking_id=5", "GET /api/groups?stock_taking_id=5"}));
}

TEST_F(StockRepositoryOverService, DeleteSendsOneFormPair) {
    service.on("DELETE", "/api/stocks", TestService::json(200, envelope("null")));
    runTask(repo().deleteStocks({7}));
    const auto r = service.requests().at(0);
    EXPECT_EQ(r.header("content-type").value_or(""), "application/x-www-form-urlencoded");
    // A single id goes as one ids[] field in a url-encoded body.
    EXPECT_EQ(r.formFields(), (std::vector<std::pair<QString, QString>>{{"ids[]", "7"}}));
}

TEST_F(StockRepositoryOverService, UploadNamesThePartAfterTheLastPathComponentWithItsMediaType) {
    QTemporaryDir dir;
    // A name with a backslash in it stands for a Windows path on this system.
    const QString path = dir.filePath(QStringLiteral("C:\\Users\\me\\Pictures\\shelf.jpg"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xFF\xD8\xFF\xE0jpegbytes");
    file.close();

    service.enqueue("POST", "/api/stocks/12/upload_image",
                    TestService::json(200, envelope(R"({"image_url": "https://img/12.jpg"})")));
    EXPECT_EQ(runTask(repo().uploadStockImage(path, 12)), "https://img/12.jpg");
    const auto parts = service.requests().at(0).parts();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].name, "image");
    EXPECT_EQ(parts[0].fileName, "shelf.jpg");
    EXPECT_EQ(parts[0].contentType, "image/jpeg");
    EXPECT_EQ(parts[0].data, QByteArray("\xFF\xD8\xFF\xE0jpegbytes"));

    // Replies without an address, or with one of another kind.
    for (const char* data : {"null", "{}", R"({"image_url": null})"}) {
        service.enqueue("POST", "/api/stocks/12/upload_image", TestService::json(200, envelope(data)));
        const auto failure = failureOf(repo().uploadStockImage(path, 12));
        EXPECT_EQ(Utils::extractErrMsg(failure), "Exception: Image URL not found in response") << data;
    }
    for (const char* data : {R"({"image_url": 5})", "[1]"}) {
        service.enqueue("POST", "/api/stocks/12/upload_image", TestService::json(200, envelope(data)));
        EXPECT_THROW(runTask(repo().uploadStockImage(path, 12)), json::JsonReadError) << data;
    }
}

TEST_F(StockRepositoryOverService, UploadOfAMissingFileSendsNothing) {
    // The missing file fails the call before any request goes out, so the service records nothing.
    EXPECT_THROW(runTask(repo().uploadStockImage(QStringLiteral("/nonexistent/x.png"), 12)), std::exception);
    EXPECT_EQ(service.requestCount(), 0);
}

TEST_F(StockRepositoryOverService, FailuresPassThroughUnchanged) {
    service.on("GET", "/api/stocks",
               TestService::json(500, R"({"response": {"status": "error", "message": "Down", "code": "E1"}})"));
    // A 500 reply surfaces as an HttpFailure whose message and code are the service's own,
    // unchanged.
    const auto failure = failureOf(repo().fetchStocks(5, 1));
    EXPECT_THROW(std::rethrow_exception(failure), HttpFailure);
    EXPECT_EQ(Utils::extractErrMsg(failure), "Down");
    EXPECT_EQ(Utils::extractErrCode(failure), "E1");
}

}  // namespace
}  // namespace stocura::testing
