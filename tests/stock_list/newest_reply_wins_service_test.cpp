// Overlapping loads over real HTTPS with replies held back by the test: only
// the newest load's reply changes a holder.
#include "core/session/user_scope.h"
#include "features/audit/provider/stock_list/stock_list_providers.h"
#include "http/http_test_support.h"
#include "results/deferred_reply.h"
#include "stock_replies.h"

namespace stocura::testing {
namespace {

using namespace stock_list;
using namespace stock_replies;

// Collects each row's code in list order, so expectations compare what the list shows. It
// dereferences the code of every row, so it assumes each row carries one.
std::vector<std::string> codesOf(const StockRows& rows) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < rows.size(); ++i) out.push_back(rows[i].coreData.code->toStdString());
    return out;
}

class NewestReplyWins : public HttpFixture {
protected:
    // Answers /api/stocks by keyword: held replies for the named keywords.
    void answerByKeyword(std::map<QString, ScriptedReply> replies) {
        service.setHandler([replies = std::move(replies)](const RecordedRequest& r) {
            QString keyword = QStringLiteral("<none>");
            for (const auto& [k, v] : r.query)
                if (k == QLatin1String("keyword")) keyword = v;
            auto it = replies.find(keyword);
            return it != replies.end() ? it->second : TestService::json(404, R"({"message": "unexpected"})");
        });
    }
};

TEST_F(NewestReplyWins, FilterReplyReleasedAfterTheKeywordReplyIsDropped) {
    auto filterGate = std::make_shared<ReplyGate>();
    // The queued replies are used in the order the requests arrive. The holder's own first load
    // takes FIRST, the filter load takes the held FILTERED reply, and the search takes KEYWORD.
    service.enqueue("GET", "/api/stocks", TestService::json(200, page(false, {stock(1, "FIRST")})));
    service.enqueue("GET", "/api/stocks",
                    TestService::json(200, page(false, {stock(2, "FILTERED")})).heldBy(filterGate));
    service.enqueue("GET", "/api/stocks", TestService::json(200, page(false, {stock(3, "KEYWORD")})));
    // Reading the provider starts the first load. Waiting until loading ends makes sure FIRST is
    // used up before the next two requests are sent.
    auto h = env.container().read(stockListProvider(5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !h->state().loading; }, 10000));

    // The results page re-applies its filters and keyword without waiting.
    auto filtered = start(h->applyFilters({3}, {}));
    // Waiting until two requests have arrived puts the held filter request in flight before the
    // search is sent, so the search gets the third queued reply.
    ASSERT_TRUE(service.waitForRequests(2));
    runTask(h->search(QStringLiteral("x")));
    EXPECT_EQ(codesOf(h->state().items), std::vector<std::string>{"KEYWORD"});
    // The filter reply is released only after the keyword reply has been applied. Because its load
    // is older, it must leave the KEYWORD row in place.
    filterGate->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return filtered->done; }, 10000));
    EXPECT_EQ(codesOf(h->state().items), std::vector<std::string>{"KEYWORD"});
    EXPECT_FALSE(h->state().loading);
    // The last request carried both.
    const auto last = service.requests().back();
    // The search kept group 3 from the earlier filter call; group_ids%5B0%5D is the URL-encoded
    // form of group_ids[0].
    EXPECT_EQ(stock_replies::rawLine(last),
              "GET /api/stocks?stock_taking_id=5&page=1&per_page=50&keyword=x&group_ids%5B0%5D=3");
}

TEST_F(NewestReplyWins, SearchForAbAfterAbcShowsOnlyAb) {
    auto abcGate = std::make_shared<ReplyGate>();
    // Only the "abc" reply is held. The "ab" search finishes at once, and its reply must survive
    // the older reply that arrives later.
    answerByKeyword({{"abc", TestService::json(200, page(false, {stock(1, "ABC")})).heldBy(abcGate)},
                     {"ab", TestService::json(200, page(false, {stock(2, "AB")}))}});
    auto s = env.container().read(stockSearchProvider(5));
    auto abc = start(s->search(QStringLiteral("abc")));
    // This makes sure the "abc" request reached the server before "ab" is sent, so the two loads
    // really overlap.
    ASSERT_TRUE(service.waitForRequests(1));
    runTask(s->search(QStringLiteral("ab")));
    abcGate->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return abc->done; }, 10000));
    EXPECT_EQ(codesOf(s->state().items), std::vector<std::string>{"AB"});
    EXPECT_EQ(s->state().keyword, "ab");
}

TEST_F(NewestReplyWins, ReplyAfterClearLeavesTheSearchEmpty) {
    auto gate = std::make_shared<ReplyGate>();
    answerByKeyword({{"abc", TestService::json(200, page(false, {stock(1, "ABC")})).heldBy(gate)}});
    auto s = env.container().read(stockSearchProvider(5));
    auto pending = start(s->search(QStringLiteral("abc")));
    ASSERT_TRUE(service.waitForRequests(1));
    // Clearing happens while the reply is held. The whole state must still equal the default state
    // after that reply lands.
    s->clear();
    gate->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pending->done; }, 10000));
    EXPECT_EQ(s->state(), StockSearchState{});
}

TEST_F(NewestReplyWins, ReplyAfterTheSearchHolderWentTouchesNothing) {
    auto gate = std::make_shared<ReplyGate>();
    answerByKeyword({{"abc", TestService::json(200, page(false, {stock(1, "ABC")})).heldBy(gate)}});
    auto s = env.container().read(stockSearchProvider(5));
    auto pending = start(s->search(QStringLiteral("abc")));
    ASSERT_TRUE(service.waitForRequests(1));
    s.reset();  // disposed: under ASan any touch of it is a use after free
    gate->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pending->done; }, 10000));
    // The orphaned search task must complete without raising, even though its holder is gone.
    EXPECT_FALSE(pending->error);
    // A holder read again from the container also has the default state, so the late reply wrote
    // into no holder at all.
    EXPECT_EQ(env.container().read(stockSearchProvider(5))->state(), StockSearchState{});
}

// Sign-out resets the user scope: the list and the filters of the previous
// user go back to their initial states, and a reply on its way lands nowhere.
TEST_F(NewestReplyWins, UserScopeResetDropsTheListTheFiltersAndALateReply) {
    // The first load takes OF-A. The refresh takes the held LATE-A reply, which is released only
    // after the reset.
    auto gate = std::make_shared<ReplyGate>();
    service.enqueue("GET", "/api/stocks", TestService::json(200, page(false, {stock(1, "OF-A")})));
    service.enqueue("GET", "/api/stocks", TestService::json(200, page(false, {stock(2, "LATE-A")})).heldBy(gate));
    auto list = env.container().read(stockListProvider(5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->state().loading; }, 10000));
    ASSERT_EQ(codesOf(list->state().items), std::vector<std::string>{"OF-A"});
    auto filters = env.container().read(stockFiltersProvider(5));
    runTask(filters->ensureLoaded());  // options unavailable: 404
    // Counting first lets the wait below target exactly the refresh request.
    const int requestsBefore = service.requestCount();
    auto late = start(list->refresh());
    ASSERT_TRUE(service.waitForRequests(requestsBefore + 1));

    // The reset clears the list and the filters at once, while the refresh is still in flight.
    env.container().read(userScopeProvider)->resetAll();
    EXPECT_EQ(list->state(), StockListState{});
    EXPECT_EQ(filters->state(), FilterState{});
    // The released reply must not bring back rows into the reset list.
    gate->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return late->done; }, 10000));
    EXPECT_EQ(list->state(), StockListState{});

    // The next user's options are asked for again.
    const int requestsAfter = service.requestCount();
    // A rise in the count shows that the reset also dropped the filters' loaded mark.
    runTask(filters->ensureLoaded());
    EXPECT_GT(service.requestCount(), requestsAfter);
}

}  // namespace
}  // namespace stocura::testing
