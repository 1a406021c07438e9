// The paged result lists of a scan, driven through a repository double whose
// replies the test releases one by one.
#include <gtest/gtest.h>

#include "core/error/app_exception.h"
#include "fake_scan_repository.h"
#include "features/audit/provider/results/scan_details_notifier.h"
#include "support/qt_printers.h"

namespace stocura::results {
namespace {

using testing::FakeScanRepository;
using testing::start;
using Call = FakeScanRepository::Call;

// Builds a bare item whose rfid is "E" followed by the id, so id 3 gives "E3". The code stays
// default, and the status is absent unless one is passed, so the tests tell items apart by id
// alone.
StockItem item(std::int64_t id, std::optional<QString> status = std::nullopt) {
    StockItem i;
    i.id = id;
    i.coreData.rfid = QStringLiteral("E%1").arg(id);
    i.status = std::move(status);
    return i;
}

// Reduces a list to its ids in order, so assertions check both content and order without comparing
// whole items.
std::vector<std::int64_t> idsOf(const QList<StockItem>& items) {
    std::vector<std::int64_t> ids;
    for (const auto& i : items) ids.push_back(i.id);
    return ids;
}

// Sets only the name and the key, leaves the second field empty and the flag false. Either value
// may be absent or empty, which is how the titles filter is tested.
StockHeader stockHeader(std::optional<QString> key, std::optional<QString> name) {
    return StockHeader{std::move(name), std::nullopt, std::move(key), false};
}

// Only current and last drive the holder's paging. The other pagination numbers are fixed at 100
// and 0, and the stocks type is always "all".
ScanDetailsResponse detailsPage(std::vector<StockItem> items, std::int64_t current, std::int64_t last,
                                std::vector<StockHeader> headers = {}) {
    StocksData stocks;
    stocks.type = QStringLiteral("all");
    stocks.list = std::move(items);
    stocks.headers = std::move(headers);
    stocks.pagination = Pagination{current, 100, 0, last, 0, 0};
    ScanDetailsResponse r;
    r.data.stocks = std::move(stocks);
    return r;
}

// A default reply with no stocks block set, used to reach the holder's fallback when a reply has
// no list.
ScanDetailsResponse detailsWithoutStocks() { return ScanDetailsResponse{}; }

// One builder serves both paged reply types, filtered and by-type, since they share response,
// meta, data and headers. Meta's count is the item count, and its has-next flag is what the holder
// turns into hasMore.
template <class R>
R pagedReply(std::vector<StockItem> items, bool hasNext, std::vector<StockHeader> headers = {}) {
    R r;
    r.response = ResponseStatus{QStringLiteral("success"), QStringLiteral("ok")};
    r.meta = MetaData{hasNext, static_cast<std::int64_t>(items.size()), 10, 0};
    r.data = std::move(items);
    r.headers = std::move(headers);
    return r;
}

// The fake repository records each call as a Call and parks a pending reply, so a test can check
// the holder's state between the request and its reply.
class ScanDetailsNotifierTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeScanRepository> repo = std::make_shared<FakeScanRepository>();
    // Held through unique_ptr so a test can destroy the holder while replies are still pending.
    std::unique_ptr<ScanDetailsNotifier> holder = std::make_unique<ScanDetailsNotifier>(repo);

    const ScanDetailsState& state() const { return holder->state(); }
    // next takes a pending request out of the fake's queue. Tests that must settle replies out of
    // order keep that handle themselves instead of using these helpers.
    void resolveDetails(ScanDetailsResponse r) { FakeScanRepository::next(repo->details)->resolve(std::move(r)); }
    void resolveFiltered(FilteredStocksResponse r) { FakeScanRepository::next(repo->filtered)->resolve(std::move(r)); }
    void resolveByType(ByStocksResponse r) { FakeScanRepository::next(repo->byType)->resolve(std::move(r)); }

    // Loads a first page of the scan-details list: ids 1..n, pages current/last.
    void loadFirstPage(std::int64_t scanId, int n, std::int64_t current, std::int64_t last) {
        // start runs the coroutine until it awaits the fake, so the call is recorded and the
        // loading flags are set before the reply is resolved.
        start(holder->fetchScanDetails(scanId));
        std::vector<StockItem> items;
        for (int i = 1; i <= n; ++i) items.push_back(item(i));
        resolveDetails(detailsPage(std::move(items), current, last));
    }
};

TEST_F(ScanDetailsNotifierTest, FirstPageShowsLoadingThenTheReply) {
    // Before any reply, the holder already shows loading, the scan id and hasMore true.
    start(holder->fetchScanDetails(5));
    EXPECT_TRUE(state().isLoading);
    EXPECT_EQ(state().scanId, 5);
    EXPECT_TRUE(state().hasMore);
    // The first page is page 1 with 100 per page and no type. The last two Call fields are the two
    // filter ids, empty here.
    EXPECT_EQ(repo->calls, (std::vector<Call>{{"getScanDetails", 5, 1, 100, std::nullopt, {}, {}}}));

    // The header shows up as a title, and the whole reply is kept in response.
    const auto reply = detailsPage({item(1), item(2)}, 1, 3, {stockHeader("color", "Colour")});
    resolveDetails(reply);
    EXPECT_FALSE(state().isLoading);
    EXPECT_EQ(idsOf(state().allItems), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(state().currentPage, 1);
    EXPECT_TRUE(state().hasMore);
    EXPECT_EQ(state().fieldTitles.titleOf("color"), "Colour");
    EXPECT_EQ(state().response, reply);
    EXPECT_EQ(state().error, std::nullopt);
}

TEST_F(ScanDetailsNotifierTest, SheetAsksWithTypeAndPageSize) {
    // The sheet form passes its own page size and status type, but the first page is still page 1.
    start(holder->fetchScanDetails(5, 10, QStringLiteral("missing")));
    EXPECT_EQ(repo->calls.back(), (Call{"getScanDetails", 5, 1, 10, QStringLiteral("missing"), {}, {}}));
}

// hasMore is true only while current is below last: 2/3 gives true, while 2/2, 1/1 and 3/2 give
// false. currentPage takes the reply's page as given, not 1.
TEST_F(ScanDetailsNotifierTest, HasMoreFollowsThePagination) {
    struct Case {
        std::int64_t current, last;
        bool hasMore;
    };
    // Every case reloads on the same fixture, so each fresh first page also has to replace the
    // list left by the previous case.
    for (const Case c : {Case{2, 2, false}, Case{2, 3, true}, Case{1, 1, false}, Case{3, 2, false}}) {
        SCOPED_TRACE(::testing::PrintToString(c.current) + "/" + ::testing::PrintToString(c.last));
        loadFirstPage(5, 1, c.current, c.last);
        EXPECT_EQ(state().hasMore, c.hasMore);
        EXPECT_EQ(state().currentPage, c.current);
    }
}

// A second load whose reply has no stocks empties the list, ends paging and sets page 1. The
// titles of the earlier reply stay, because there are no headers to replace them.
TEST_F(ScanDetailsNotifierTest, ReplyWithoutStocksGivesNoItemsAndKeepsTitles) {
    start(holder->fetchScanDetails(5));
    resolveDetails(detailsPage({item(1)}, 1, 1, {stockHeader("size", "Size")}));
    start(holder->fetchScanDetails(5));
    resolveDetails(detailsWithoutStocks());
    EXPECT_TRUE(state().allItems.isEmpty());
    EXPECT_FALSE(state().hasMore);
    EXPECT_EQ(state().currentPage, 1);
    EXPECT_EQ(state().fieldTitles.titleOf("size"), "Size");
}

TEST_F(ScanDetailsNotifierTest, TitlesSkipHeadersWithoutKeyOrName) {
    start(holder->fetchScanDetails(5));
    // Only a header with a non-empty key and a non-empty name becomes a title. Of these five, only
    // "color" qualifies.
    resolveDetails(detailsPage({}, 1, 1,
                               {stockHeader("color", "Colour"), stockHeader("", "Empty key"), stockHeader("size", std::nullopt),
                                stockHeader(std::nullopt, "No key"), stockHeader("w", "")}));
    ASSERT_EQ(state().fieldTitles.size(), 1u);
    EXPECT_EQ(state().fieldTitles.titleOf("color"), "Colour");
}

TEST(FieldTitles, LaterHeaderReplacesTheTitleInItsFirstPlace) {
    // A repeated key keeps the place where it first appeared but takes the later name: a, b, a
    // gives [a:A2, b:B].
    const auto titles = FieldTitles::fromHeaders({stockHeader("a", "A1"), stockHeader("b", "B"), stockHeader("a", "A2")});
    EXPECT_EQ(titles.entries(), (std::vector<FieldTitles::Entry>{{"a", "A2"}, {"b", "B"}}));
}

TEST_F(ScanDetailsNotifierTest, FailedFirstPageStoresTheTextAndNoItems) {
    start(holder->fetchScanDetails(5));
    // The holder stores the exception's what() text as the error and leaves the list empty.
    FakeScanRepository::next(repo->details)->fail(std::runtime_error("reply unreadable"));
    EXPECT_FALSE(state().isLoading);
    EXPECT_EQ(state().error, "reply unreadable");
    EXPECT_TRUE(state().allItems.isEmpty());
    // The next load clears the error.
    start(holder->fetchScanDetails(5));
    EXPECT_EQ(state().error, std::nullopt);
}

TEST_F(ScanDetailsNotifierTest, LoadMoreAppendsTheNextPage) {
    loadFirstPage(5, 2, 1, 3);
    // A copy taken before the further page. The last check shows the append builds a new list
    // rather than changing this one.
    const auto before = state().allItems;
    start(holder->loadMoreItems(5, QStringLiteral("match")));
    EXPECT_TRUE(state().isLoadingMore);
    // A further page asks for currentPage+1 with 10 per page, not the first page's 100, and passes
    // the type through.
    EXPECT_EQ(repo->calls.back(), (Call{"getScanDetails", 5, 2, 10, QStringLiteral("match"), {}, {}}));
    resolveDetails(detailsPage({item(3)}, 2, 3));
    EXPECT_FALSE(state().isLoadingMore);
    EXPECT_EQ(idsOf(state().allItems), (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(state().currentPage, 2);
    EXPECT_TRUE(state().hasMore);
    EXPECT_EQ(idsOf(before), (std::vector<std::int64_t>{1, 2}));  // a new list, the old one untouched
}

// If a further reply has no stocks, currentPage becomes the requested page 2 and hasMore turns
// false. The two items already loaded stay.
TEST_F(ScanDetailsNotifierTest, LoadMoreWithoutStocksTakesTheRequestedPage) {
    loadFirstPage(5, 2, 1, 3);
    start(holder->loadMoreItems(5, std::nullopt));
    resolveDetails(detailsWithoutStocks());
    EXPECT_EQ(state().currentPage, 2);
    EXPECT_FALSE(state().hasMore);
    EXPECT_EQ(state().allItems.size(), 2);
}

TEST_F(ScanDetailsNotifierTest, LoadMoreIsANoOpWhileLoadingOrAtTheEnd) {
    loadFirstPage(5, 2, 1, 3);
    // While the further page is pending, the second call and the two other load-more variants
    // return without asking the repository. That leaves two calls: the first page and one further
    // page.
    start(holder->loadMoreItems(5, std::nullopt));
    start(holder->loadMoreItems(5, std::nullopt));
    start(holder->loadMoreByFilter(5, 1, std::nullopt));
    start(holder->loadMoreAllStocksByType(5));
    EXPECT_EQ(repo->calls.size(), 2u);

    resolveDetails(detailsPage({item(3)}, 3, 3));
    ASSERT_FALSE(state().hasMore);
    // Once hasMore is false, the load-more variants neither call the repository nor change any
    // part of this state.
    const auto settled = state();
    start(holder->loadMoreItems(5, std::nullopt));
    start(holder->loadMoreByFilter(5, 1, std::nullopt));
    start(holder->loadMoreAllStocksByType(5));
    EXPECT_EQ(repo->calls.size(), 2u);
    EXPECT_EQ(state(), settled);
}

TEST_F(ScanDetailsNotifierTest, FailedFurtherPageKeepsItemsAndAsksTheSamePageAgain) {
    loadFirstPage(5, 2, 1, 3);
    start(holder->loadMoreItems(5, std::nullopt));
    // A failed further page keeps the items, page 1 and hasMore. Because currentPage did not
    // advance, the retry asks for page 2 again.
    FakeScanRepository::next(repo->details)->fail(std::runtime_error("timeout"));
    EXPECT_FALSE(state().isLoadingMore);
    EXPECT_EQ(state().error, "timeout");
    EXPECT_EQ(idsOf(state().allItems), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(state().currentPage, 1);
    EXPECT_TRUE(state().hasMore);

    start(holder->loadMoreItems(5, std::nullopt));
    EXPECT_EQ(repo->calls.back().page, 2);
}

TEST_F(ScanDetailsNotifierTest, ByFilterLoadsOneLocationOrGroup) {
    // A details load first, so the test can show the filtered list leaves the details response
    // alone.
    start(holder->fetchScanDetails(5));
    resolveDetails(detailsPage({item(1)}, 1, 1, {stockHeader("old", "Old")}));
    const auto detailsResponse = state().response;

    start(holder->fetchScanDetailsByFilter(5, std::nullopt, 12));
    EXPECT_TRUE(state().isLoading);
    // Titles are cleared when the filtered load starts, not when its reply arrives. The filtered
    // list asks 10 per page.
    EXPECT_TRUE(state().fieldTitles.isEmpty());
    EXPECT_EQ(repo->calls.back(), (Call{"getStocksByLocationOrGroup", 5, 1, 10, {}, std::nullopt, 12}));
    resolveFiltered(pagedReply<FilteredStocksResponse>({item(7), item(8)}, true, {stockHeader("c", "C")}));
    EXPECT_FALSE(state().isLoading);
    EXPECT_EQ(idsOf(state().allItems), (std::vector<std::int64_t>{7, 8}));
    EXPECT_TRUE(state().hasMore);
    EXPECT_EQ(state().fieldTitles.titleOf("c"), "C");
    EXPECT_EQ(state().response, detailsResponse);  // not touched by this list

    // The further filtered page repeats the same filter ids with page 2 and appends item 9 after 7
    // and 8.
    start(holder->loadMoreByFilter(5, std::nullopt, 12));
    EXPECT_EQ(repo->calls.back(), (Call{"getStocksByLocationOrGroup", 5, 2, 10, {}, std::nullopt, 12}));
    resolveFiltered(pagedReply<FilteredStocksResponse>({item(9)}, false));
    EXPECT_EQ(idsOf(state().allItems), (std::vector<std::int64_t>{7, 8, 9}));
    EXPECT_EQ(state().currentPage, 2);
    EXPECT_FALSE(state().hasMore);
    EXPECT_EQ(state().fieldTitles.titleOf("c"), "C");  // no headers: titles kept
}

TEST_F(ScanDetailsNotifierTest, ByFilterFailures) {
    // A failed filtered first page stores the error and clears loading, just like the details
    // list.
    start(holder->fetchScanDetailsByFilter(5, 3, std::nullopt));
    FakeScanRepository::next(repo->filtered)->fail(std::runtime_error("first failed"));
    EXPECT_EQ(state().error, "first failed");
    EXPECT_FALSE(state().isLoading);

    start(holder->fetchScanDetailsByFilter(5, 3, std::nullopt));
    resolveFiltered(pagedReply<FilteredStocksResponse>({item(1)}, true));
    // A failed further filtered page keeps item 1, page 1 and hasMore, so a retry asks for the
    // same page.
    start(holder->loadMoreByFilter(5, 3, std::nullopt));
    FakeScanRepository::next(repo->filtered)->fail(std::runtime_error("more failed"));
    EXPECT_EQ(state().error, "more failed");
    EXPECT_FALSE(state().isLoadingMore);
    EXPECT_EQ(idsOf(state().allItems), (std::vector<std::int64_t>{1}));
    EXPECT_EQ(state().currentPage, 1);
    EXPECT_TRUE(state().hasMore);
}

TEST_F(ScanDetailsNotifierTest, CombinedListAsksMatchedThenMissingOneAfterTheOther) {
    // The combined list asks for "matched" first and only asks for "missing" once that reply has
    // arrived. Until both are in, loading stays on and the list stays empty.
    start(holder->fetchAllStocksByType(5));
    ASSERT_EQ(repo->calls.size(), 1u);
    EXPECT_EQ(repo->calls[0], (Call{"getStocksByType", 5, 1, 100, QStringLiteral("matched"), {}, {}}));
    // Item 2 has an empty status. The later check shows it still ends up "matched", just like item
    // 1, which has none.
    resolveByType(pagedReply<ByStocksResponse>({item(1), item(2, QStringLiteral(""))}, false));
    ASSERT_EQ(repo->calls.size(), 2u);
    EXPECT_EQ(repo->calls[1], (Call{"getStocksByType", 5, 1, 100, QStringLiteral("missing"), {}, {}}));
    EXPECT_TRUE(state().isLoading);
    EXPECT_TRUE(state().allItems.isEmpty());

    resolveByType(
        pagedReply<ByStocksResponse>({item(3, QStringLiteral("exceed")), item(4)}, true, {stockHeader("k", "Key")}));
    EXPECT_FALSE(state().isLoading);
    EXPECT_EQ(idsOf(state().allItems), (std::vector<std::int64_t>{1, 2, 3, 4}));
    std::vector<QString> statuses;
    for (const auto& i : state().allItems) statuses.push_back(i.status.value_or("none"));
    EXPECT_EQ(statuses, (std::vector<QString>{"matched", "matched", "exceed", "missing"}));
    // hasMore is true here although "matched" had no next page, so a next page of either type
    // counts.
    EXPECT_TRUE(state().hasMore);  // "missing" has a further page
    EXPECT_EQ(state().currentPage, 1);
    EXPECT_EQ(state().fieldTitles.titleOf("k"), "Key");

    start(holder->loadMoreAllStocksByType(5));
    // The further combined page asks page 2 of "matched" and then page 2 of "missing". An empty
    // matched page still leads on to the missing request, and currentPage becomes 2 once both
    // replies are in.
    EXPECT_EQ(repo->calls.back(), (Call{"getStocksByType", 5, 2, 100, QStringLiteral("matched"), {}, {}}));
    resolveByType(pagedReply<ByStocksResponse>({}, false));
    EXPECT_EQ(repo->calls.back(), (Call{"getStocksByType", 5, 2, 100, QStringLiteral("missing"), {}, {}}));
    resolveByType(pagedReply<ByStocksResponse>({item(5)}, false));
    EXPECT_EQ(idsOf(state().allItems), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(state().currentPage, 2);
    EXPECT_FALSE(state().hasMore);
    EXPECT_EQ(state().fieldTitles.titleOf("k"), "Key");
}

TEST_F(ScanDetailsNotifierTest, CombinedListFailingOnSecondTypeKeepsNothingOfTheFirst) {
    start(holder->fetchAllStocksByType(5));
    resolveByType(pagedReply<ByStocksResponse>({item(1)}, true));
    // The items of the "matched" reply are dropped when "missing" fails. The list only changes
    // once both replies have succeeded.
    FakeScanRepository::next(repo->byType)->fail(std::runtime_error("missing failed"));
    EXPECT_FALSE(state().isLoading);
    EXPECT_EQ(state().error, "missing failed");
    EXPECT_TRUE(state().allItems.isEmpty());
}

TEST_F(ScanDetailsNotifierTest, CombinedListFurtherPageFailureKeepsThePage) {
    start(holder->fetchAllStocksByType(5));
    resolveByType(pagedReply<ByStocksResponse>({item(1)}, true));
    resolveByType(pagedReply<ByStocksResponse>({item(2)}, false));
    start(holder->loadMoreAllStocksByType(5));
    resolveByType(pagedReply<ByStocksResponse>({item(3)}, false));
    // Page 2 of "matched" succeeds and "missing" fails, so item 3 is not appended, page and
    // hasMore stay as they were, and only the error changes.
    FakeScanRepository::next(repo->byType)->fail(std::runtime_error("later"));
    EXPECT_EQ(idsOf(state().allItems), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(state().currentPage, 1);
    EXPECT_TRUE(state().hasMore);
    EXPECT_FALSE(state().isLoadingMore);
    EXPECT_EQ(state().error, "later");
}

TEST_F(ScanDetailsNotifierTest, UnknownRfidsAreReturnedAndFailuresRaised) {
    const auto before = state();
    // Unknown rfids go back to the caller through the task handle (done, value, error) and are not
    // stored in the state.
    auto ok = start(holder->fetchUnknownRfids(5));
    UnknownRfidsResponse reply;
    reply.data = QStringList{"E1", "E2"};
    FakeScanRepository::next(repo->unknown)->resolve(reply);
    ASSERT_TRUE(ok->done);
    EXPECT_EQ(ok->value, (QStringList{"E1", "E2"}));

    auto bad = start(holder->fetchUnknownRfids(5));
    FakeScanRepository::next(repo->unknown)->fail(std::runtime_error("gone"));
    // The failure comes out of the task as an AppException carrying the original text. toString
    // adds the "Exception: " prefix, and the state stays equal to the initial one.
    ASSERT_TRUE(bad->done && bad->error);
    try {
        std::rethrow_exception(bad->error);
    } catch (const AppException& e) {
        EXPECT_EQ(e.message(), "gone");
        EXPECT_EQ(e.toString(), "Exception: gone");
    }
    EXPECT_EQ(state(), before);
}

TEST_F(ScanDetailsNotifierTest, ResetPutsBackTheInitialState) {
    loadFirstPage(5, 2, 1, 2);
    // reset brings back a default-constructed state, with items, page, titles and flags all
    // cleared.
    holder->reset();
    EXPECT_EQ(state(), ScanDetailsState{});
}

// A reset or a new scan while replies are on their way: nothing of the old
// scan may land in the new state.
TEST_F(ScanDetailsNotifierTest, LateRepliesOfAnEarlierScanAreDropped) {
    start(holder->fetchScanDetails(5));
    // The reply for scan 5 is held back while a reset and a load of scan 7 start, so it can be
    // resolved after scan 7's reply.
    auto scan5 = FakeScanRepository::next(repo->details);
    holder->reset();
    start(holder->fetchScanDetails(7));
    auto scan7 = FakeScanRepository::next(repo->details);

    scan7->resolve(detailsPage({item(70)}, 1, 2, {stockHeader("k7", "Seven")}));
    // The late reply for scan 5 is dropped entirely: its item, its hasMore of 1/1 and its "k5"
    // title never reach the state.
    scan5->resolve(detailsPage({item(50)}, 1, 1, {stockHeader("k5", "Five")}));
    EXPECT_EQ(state().scanId, 7);
    EXPECT_EQ(idsOf(state().allItems), (std::vector<std::int64_t>{70}));
    EXPECT_TRUE(state().hasMore);
    EXPECT_EQ(state().fieldTitles.titleOf("k5"), std::nullopt);
}

TEST_F(ScanDetailsNotifierTest, LateFailureOfAnEarlierScanLeavesNoError) {
    start(holder->fetchScanDetails(5));
    auto scan5 = FakeScanRepository::next(repo->details);
    // Without a reset, starting a new load is enough to make scan 5's reply stale. Its failure
    // sets no error and does not clear scan 7's loading flag.
    start(holder->fetchScanDetails(7));
    scan5->fail(std::runtime_error("old failure"));
    EXPECT_TRUE(state().isLoading);
    EXPECT_EQ(state().error, std::nullopt);
    resolveDetails(detailsPage({item(70)}, 1, 1));
    EXPECT_FALSE(state().isLoading);
    EXPECT_EQ(state().error, std::nullopt);
}

TEST_F(ScanDetailsNotifierTest, LateFurtherPageOfAnEarlierScanIsNotAppended) {
    loadFirstPage(5, 2, 1, 3);
    start(holder->loadMoreItems(5, std::nullopt));
    auto page2of5 = FakeScanRepository::next(repo->details);
    holder->reset();
    start(holder->fetchScanDetails(7));
    resolveDetails(detailsPage({item(70)}, 1, 3));

    // The new list may page on its own while the old page is still out.
    start(holder->loadMoreItems(7, std::nullopt));
    auto page2of7 = FakeScanRepository::next(repo->details);
    // The stale page 2 of scan 5 neither appends item 53 nor clears the isLoadingMore flag that
    // belongs to scan 7's pending further page.
    page2of5->resolve(detailsPage({item(53)}, 2, 3));
    EXPECT_TRUE(state().isLoadingMore);  // still owned by scan 7's request
    page2of7->resolve(detailsPage({item(71)}, 2, 3));
    EXPECT_EQ(idsOf(state().allItems), (std::vector<std::int64_t>{70, 71}));
    EXPECT_FALSE(state().isLoadingMore);
}

TEST_F(ScanDetailsNotifierTest, LateFurtherPageAfterANewFirstPageGivesBackTheFlag) {
    loadFirstPage(5, 2, 1, 3);
    start(holder->loadMoreItems(5, std::nullopt));
    auto stale = FakeScanRepository::next(repo->details);
    // A new first page while an old further page is pending leaves isLoadingMore set. The next
    // check shows the flag outlives scan 7's reply.
    start(holder->fetchScanDetails(7));
    resolveDetails(detailsPage({item(70)}, 1, 3));
    EXPECT_TRUE(state().isLoadingMore);
    // The stale reply clears the flag but adds nothing and leaves currentPage at 1.
    stale->resolve(detailsPage({item(53)}, 2, 3));
    EXPECT_FALSE(state().isLoadingMore);
    EXPECT_EQ(idsOf(state().allItems), (std::vector<std::int64_t>{70}));
    EXPECT_EQ(state().currentPage, 1);
}

TEST_F(ScanDetailsNotifierTest, CombinedListOfAnEarlierScanStopsAfterTheReset) {
    start(holder->fetchAllStocksByType(5));
    auto matched5 = FakeScanRepository::next(repo->byType);
    holder->reset();
    start(holder->fetchAllStocksByType(7));
    // A stale "matched" reply of scan 5 is not chained on, so the queue still holds only scan 7's
    // request.
    matched5->resolve(pagedReply<ByStocksResponse>({item(50)}, true));
    // Scan 5 does not go on to ask for its "missing" list.
    ASSERT_EQ(repo->byType.size(), 1u);
    EXPECT_EQ(repo->calls.back().scanId, 7);
    // Scan 7's own chain then runs as usual: first matched, then missing.
    resolveByType(pagedReply<ByStocksResponse>({item(70)}, false));
    resolveByType(pagedReply<ByStocksResponse>({item(71)}, false));
    EXPECT_EQ(idsOf(state().allItems), (std::vector<std::int64_t>{70, 71}));
    EXPECT_FALSE(state().hasMore);
}

TEST_F(ScanDetailsNotifierTest, ReplyAfterTheHolderIsGoneIsIgnored) {
    start(holder->fetchScanDetails(5));
    start(holder->fetchAllStocksByType(5));
    auto details = FakeScanRepository::next(repo->details);
    auto byType = FakeScanRepository::next(repo->byType);
    // The holder is destroyed with a details reply and a combined request still pending. The
    // replies then resolve, and no "missing" request is queued after it.
    holder.reset();
    details->resolve(detailsPage({item(1)}, 1, 1));
    byType->resolve(pagedReply<ByStocksResponse>({item(1)}, false));
    EXPECT_TRUE(repo->byType.empty());
}

}  // namespace
}  // namespace stocura::results
