// The list, filter and search holders over a repository double whose
// replies the test releases by hand, so every interleaving is reproduced.
#include <gtest/gtest.h>

#include "core/error/api_exception.h"
#include "core/service/http_client/http_failure.h"
#include "core/utils/error_extraction.h"
#include "fake_stock_repository.h"
#include "features/audit/provider/stock_list/stock_list_providers.h"
#include "support/app_test_environment.h"
#include "support/qt_printers.h"

namespace stocura::testing {
namespace {

using namespace stock_list;
using Ids = std::vector<int>;

// Builds a delete reply with only the envelope's status, message and optional code set, and no
// data.
ApiResponse<json::Json> deleteReply(const char* status, const char* message = "",
                                    std::optional<QString> code = std::nullopt) {
    ApiResponse<json::Json> r;
    r.response.status = QString::fromUtf8(status);
    r.response.message = QString::fromUtf8(message);
    r.response.code = std::move(code);
    return r;
}

class StockHolders : public ::testing::Test {
protected:
    // The double is installed before any holder is read, so every holder built in these tests
    // calls it.
    StockHolders() { env.container().overrideWithValue<StockRepository>(stockRepositoryProvider, repo); }

    // A list holder whose own first load has been answered with `first`.
    std::shared_ptr<StockListNotifier> loadedList(StocksResponse first) {
        // Reading the provider sends the first fetch. Resolving the pending reply applies it
        // straight away, so the holder comes back already loaded.
        auto h = env.container().read(stockListProvider(5));
        FakeStockRepository::next(repo->stocks)->resolve(std::move(first));
        return h;
    }
    // Returns the most recent recorded call, so at least one call must exist.
    const FakeStockRepository::Call& lastCall() const { return repo->calls.back(); }

    AppTestEnvironment env;
    std::shared_ptr<FakeStockRepository> repo = std::make_shared<FakeStockRepository>();
};

TEST_F(StockHolders, NewListLoadsPageOneAtOnceAndPagesOn) {
    auto h = env.container().read(stockListProvider(5));
    // Before any reply, a new list is already loading page 1, with exactly one fetch for stock
    // taking 5.
    EXPECT_TRUE(h->state().loading);
    EXPECT_EQ(h->state().page, 1);
    ASSERT_EQ(repo->calls.size(), 1u);
    EXPECT_EQ(lastCall(), (FakeStockRepository::Call{"fetchStocks", 5, 1}));
    FakeStockRepository::next(repo->stocks)->resolve(codesPage({1, 2}, true));
    EXPECT_FALSE(h->state().loading);
    EXPECT_EQ(idsOf(h->state().items), (Ids{1, 2}));
    EXPECT_TRUE(h->state().hasNext);

    const StockRows before = h->state().items;
    auto next = start(h->loadNext());
    EXPECT_TRUE(h->state().loading);
    // While a further page is loading, a second loadNext adds no call; the count stays at two.
    start(h->loadNext());  // a second one while loading sends nothing
    EXPECT_EQ(repo->count("fetchStocks"), 2u);
    EXPECT_EQ(lastCall().page, 2);
    FakeStockRepository::next(repo->stocks)->resolve(codesPage({3}, false));
    EXPECT_TRUE(next->done);
    EXPECT_EQ(idsOf(h->state().items), (Ids{1, 2, 3}));
    EXPECT_EQ(h->state().page, 2);
    EXPECT_TRUE(before.isPrefixOf(h->state().items));  // appended, earlier rows not copied

    // The last reply had no next page, so loadNext sends nothing.
    start(h->loadNext());  // no further page
    EXPECT_EQ(repo->count("fetchStocks"), 2u);
}

TEST_F(StockHolders, FailedFurtherPageKeepsRowsAndAsksTheSamePageAgain) {
    auto h = loadedList(codesPage({1}, true));
    start(h->loadNext());
    // The message and code are copied from the exception into the state.
    FakeStockRepository::next(repo->stocks)->fail(ApiException(QStringLiteral("Down"), 500, QStringLiteral("E9")));
    EXPECT_EQ(h->state().error, "Down");
    EXPECT_EQ(h->state().errorCode, "E9");
    EXPECT_EQ(idsOf(h->state().items), (Ids{1}));
    // Rows and hasNext stay as they were, so the same page 2 is asked for again.
    EXPECT_TRUE(h->state().hasNext);
    EXPECT_FALSE(h->state().loading);
    start(h->loadNext());
    EXPECT_EQ(lastCall().page, 2);
    EXPECT_EQ(h->state().error, std::nullopt);  // every copy clears it
}

TEST_F(StockHolders, FailedFirstPageShowsNoRows) {
    auto h = loadedList(codesPage({1}, false));
    // A refresh empties the rows at once and shows loading; a failure then leaves the list empty.
    start(h->refresh());
    EXPECT_TRUE(h->state().items.empty());
    FakeStockRepository::next(repo->stocks)->fail(ApiException(QStringLiteral("Down")));
    EXPECT_EQ(h->state().error, "Down");
    EXPECT_TRUE(h->state().items.empty());
    EXPECT_FALSE(h->state().loading);
}

TEST_F(StockHolders, SilentReloadKeepsRowsUntilItsReply) {
    auto h = loadedList(codesPage({1, 2}, false));
    // A silent reload keeps loading false and leaves the old rows until its reply replaces them
    // all, rather than appending.
    start(h->loadInitial(false));
    EXPECT_FALSE(h->state().loading);
    EXPECT_EQ(idsOf(h->state().items), (Ids{1, 2}));
    FakeStockRepository::next(repo->stocks)->resolve(codesPage({9}, false));
    EXPECT_EQ(idsOf(h->state().items), (Ids{9}));
}

TEST_F(StockHolders, FiltersAndKeywordAreStoredAndSent) {
    auto h = loadedList(codesPage({1}, false));
    std::vector<StockListState> published;
    // The listener gets every new state, which lets the test check intermediate states below.
    auto sub = h->listen([&](const StockListState&, const StockListState& next) { published.push_back(next); });

    // Duplicate group ids collapse while keeping first-seen order. No location ids are sent as
    // nullopt, not as an empty list.
    start(h->applyFilters({3, 3, 5}, {}));
    EXPECT_EQ(h->state().selectedGroupIds, (OrderedIdSet{3, 5}));
    EXPECT_EQ(lastCall().groupIds, (Ids{3, 5}));
    EXPECT_EQ(lastCall().locationIds, std::nullopt);
    FakeStockRepository::next(repo->stocks)->resolve(codesPage({1}, false));

    start(h->applyFilters({}, {}));
    EXPECT_EQ(lastCall().groupIds, std::nullopt);
    FakeStockRepository::next(repo->stocks)->resolve(codesPage({1}, false));

    // An empty keyword is stored as "". clearSearch stores nullopt, which is a different state.
    start(h->search(QString()));
    EXPECT_EQ(h->state().keyword, "");
    FakeStockRepository::next(repo->stocks)->resolve(codesPage({1}, false));
    start(h->clearSearch());
    EXPECT_EQ(h->state().keyword, std::nullopt);
    FakeStockRepository::next(repo->stocks)->resolve(codesPage({1}, false));

    start(h->applyFilters({4}, {6}));
    FakeStockRepository::next(repo->stocks)->resolve(codesPage({1}, false));
    start(h->search(QStringLiteral(" k ")));
    // The keyword is sent as given, without trimming.
    EXPECT_EQ(lastCall().keyword, " k ");
    FakeStockRepository::next(repo->stocks)->resolve(codesPage({1}, false));

    published.clear();
    start(h->resetFilters());
    // One copy with everything cleared, then the loading copy of the reload.
    ASSERT_GE(published.size(), 1u);
    // The first state published after the reset has no groups, no locations and no keyword; the
    // loading state of the reload follows it.
    EXPECT_TRUE(published[0].selectedGroupIds.isEmpty());
    EXPECT_TRUE(published[0].selectedLocationIds.isEmpty());
    EXPECT_EQ(published[0].keyword, std::nullopt);
    EXPECT_EQ(lastCall(), (FakeStockRepository::Call{"fetchStocks", 5, 1}));
}

// rows holds the ids loaded, removed is the id deleted, and left holds the ids expected
// afterwards.
struct DeleteCase {
    const char* name;
    std::vector<int> rows;
    int removed;
    std::vector<int> left;
};

class DeleteOne : public StockHolders, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteOne, RemovesEveryRowWithTheId) {
    const DeleteCase& c = GetParam();
    std::vector<StockItem> rows;
    for (int id : c.rows) rows.push_back(stockRow(id, QStringLiteral("S")));
    auto h = loadedList(stockPage(rows, true));
    auto done = start(h->deleteOne(c.removed));
    // One delete call carries the id.
    EXPECT_EQ(lastCall(), (FakeStockRepository::Call{"deleteStocks", c.removed}));
    // A "success" status removes every row with that id. An absent id leaves the list as it was,
    // and removing the only row leaves it empty.
    FakeStockRepository::next(repo->deletes)->resolve(deleteReply("success"));
    ASSERT_TRUE(done->done);
    EXPECT_FALSE(done->error);
    EXPECT_EQ(idsOf(h->state().items), c.left);
    // Removing rows does not change hasNext.
    EXPECT_TRUE(h->state().hasNext);
}

INSTANTIATE_TEST_SUITE_P(Table, DeleteOne,
                         ::testing::Values(DeleteCase{"twice", {1, 7, 2, 7}, 7, {1, 2}},
                                           DeleteCase{"absent", {1, 2}, 9, {1, 2}}, DeleteCase{"only", {4}, 4, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// reply scripts how the pending delete ends; shown and code are what the raised error must carry.
struct RefusedCase {
    const char* name;
    std::function<void(Deferred<ApiResponse<json::Json>>&)> reply;
    const char* shown;
    std::optional<QString> code;
};

class FailedRemoval : public StockHolders, public ::testing::WithParamInterface<RefusedCase> {};

// Any refusal or transport failure raises from the delete task and keeps both rows. The state
// stores the same text but leaves errorCode empty, even when the error carries IN_USE.
TEST_P(FailedRemoval, KeepsTheRowStoresTheTextAndRaises) {
    const RefusedCase& c = GetParam();
    auto h = loadedList(codesPage({1, 7}, false));
    auto done = start(h->deleteOne(7));
    c.reply(*FakeStockRepository::next(repo->deletes));
    ASSERT_TRUE(done->done);
    ASSERT_TRUE(done->error);
    EXPECT_EQ(Utils::extractErrMsg(done->error), c.shown);
    EXPECT_EQ(Utils::extractErrCode(done->error), c.code);
    EXPECT_EQ(h->state().error, c.shown);
    EXPECT_EQ(h->state().errorCode, std::nullopt);
    EXPECT_EQ(idsOf(h->state().items), (Ids{1, 7}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, FailedRemoval,
    ::testing::Values(RefusedCase{"refused_with_message",
                                  [](auto& d) {
                                      // A status other than "success" with a message and code
                                      // raises with both.
                                      d.resolve(deleteReply("error", "Stock is in use", QStringLiteral("IN_USE")));
                                  },
                                  "Stock is in use", QStringLiteral("IN_USE")},
                      RefusedCase{"refused_without_message", [](auto& d) { d.resolve(deleteReply("failed")); },
                                  "Request failed", std::nullopt},
                      RefusedCase{"transport", [](auto& d) { d.fail(ApiException(QStringLiteral("Gone"), 404)); },
                                  "Gone", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StockHolders, UpdateStockImageReplacesEveryMatchingRowAndSendsNothing) {
    // Rows 1 and 2 share id 2, so both must get the new picture.
    std::vector<StockItem> rows{stockRow(1, "A"), stockRow(2, "B", QStringLiteral("http://old")), stockRow(2, "C")};
    rows[1].additionalData = json::Json{{"brand", "X"}};
    auto h = loadedList(stockPage(rows, false));
    const StockRows before = h->state().items;
    const std::size_t callsBefore = repo->calls.size();
    h->updateStockImage(2, QStringLiteral("http://new"));
    // The image change is local only: no repository call is made.
    EXPECT_EQ(repo->calls.size(), callsBefore);
    const StockRows& after = h->state().items;
    EXPECT_EQ(after[1].coreData.image, "http://new");
    EXPECT_EQ(after[2].coreData.image, "http://new");
    // Only the picture changes; the columns and the code of the row stay the same.
    EXPECT_EQ(after[1].additionalData, before[1].additionalData);
    EXPECT_EQ(after[1].coreData.code, "B");
    EXPECT_EQ(after.rowAt(0), before.rowAt(0));  // other rows are the same records

    // An id not in the list: an equal list, the error cleared.
    start(h->deleteOne(1));
    // A refused delete sets an error, so the next step can show that the image update clears it.
    FakeStockRepository::next(repo->deletes)->resolve(deleteReply("error", "no"));
    ASSERT_TRUE(h->state().error);
    const StockRows unchanged = h->state().items;
    h->updateStockImage(42, QStringLiteral("http://x"));
    // For an id that is not listed, the list stays equal, yet the error is still cleared.
    EXPECT_EQ(h->state().items, unchanged);
    EXPECT_EQ(h->state().error, std::nullopt);
}

TEST_F(StockHolders, OnlyTheNewestFirstPageLoadChangesTheList) {
    auto h = env.container().read(stockListProvider(5));  // first load: reply A
    // Reply a is for the holder's own first load, and b is for the filter load that replaces it.
    auto a = FakeStockRepository::next(repo->stocks);
    start(h->applyFilters({3}, {}));  // reply B
    auto b = FakeStockRepository::next(repo->stocks);
    b->resolve(codesPage({2}, true));
    EXPECT_EQ(idsOf(h->state().items), (Ids{2}));
    // Reply a resolves after b, so it is dropped and the hasNext from b stays.
    a->resolve(codesPage({1}, false));  // older: dropped
    EXPECT_EQ(idsOf(h->state().items), (Ids{2}));
    EXPECT_TRUE(h->state().hasNext);

    // A further page asked before a new first-page load is dropped too.
    start(h->loadNext());
    // The further page's reply arrives after the search has started, so it is dropped.
    auto further = FakeStockRepository::next(repo->stocks);
    start(h->search(QStringLiteral("x")));
    auto searched = FakeStockRepository::next(repo->stocks);
    further->resolve(codesPage({3}, true));
    // The search is a visible first-page load still waiting, so the list is empty and loading.
    EXPECT_TRUE(h->state().items.empty());
    EXPECT_TRUE(h->state().loading);
    searched->resolve(codesPage({4}, false));
    EXPECT_EQ(idsOf(h->state().items), (Ids{4}));
    EXPECT_EQ(h->state().page, 1);

    // A failure of an older load is dropped as well.
    start(h->refresh());
    // The older refresh fails only after the newer one succeeded. No error shows, and the rows
    // from the newer reply stay.
    auto older = FakeStockRepository::next(repo->stocks);
    start(h->refresh());
    auto newer = FakeStockRepository::next(repo->stocks);
    newer->resolve(codesPage({5}, false));
    older->fail(ApiException(QStringLiteral("late")));
    EXPECT_EQ(h->state().error, std::nullopt);
    EXPECT_EQ(idsOf(h->state().items), (Ids{5}));
}

TEST_F(StockHolders, FurtherPageAskedDuringASilentReloadFollowsItsFirstPage) {
    auto h = loadedList(codesPage({1}, true));
    start(h->loadNext());
    FakeStockRepository::next(repo->stocks)->resolve(codesPage({2}, true));
    // The silent reload keeps rows 1 and 2 on screen while it waits.
    start(h->loadInitial(false));  // silent: loadNext may run beside it
    auto silent = FakeStockRepository::next(repo->stocks);
    EXPECT_EQ(idsOf(h->state().items), (Ids{1, 2}));
    start(h->loadNext());
    auto further = FakeStockRepository::next(repo->stocks);
    EXPECT_EQ(lastCall().page, 2);  // the reload started again from page 1
    // The further page's reply is appended to the silent reload's first page, 10, not to the old
    // rows. Its hasNext=false closes the list at page 2.
    silent->resolve(codesPage({10}, true));
    further->resolve(codesPage({11}, false));
    EXPECT_EQ(idsOf(h->state().items), (Ids{10, 11}));
    EXPECT_EQ(h->state().page, 2);
    EXPECT_FALSE(h->state().hasNext);
    EXPECT_FALSE(h->state().loading);
}

// --- filters ---

std::vector<StockLocation> locationsWithIds(std::initializer_list<int> ids) {
    // Each location is named "L" followed by its id.
    std::vector<StockLocation> out;
    for (int id : ids) {
        StockLocation l;
        l.id = id;
        l.name = QStringLiteral("L") + QString::number(id);
        out.push_back(l);
    }
    return out;
}

TEST_F(StockHolders, FilterOptionsLoadOnceGroupsThenLocations) {
    auto f = env.container().read(stockFiltersProvider(5));
    // The second ensureLoaded while the first is loading adds no call. Locations are asked for
    // only after the groups reply.
    start(f->ensureLoaded());
    start(f->ensureLoaded());
    EXPECT_TRUE(f->state().loading);
    ASSERT_EQ(repo->calls.size(), 1u);
    EXPECT_EQ(lastCall().op, "fetchGroups");
    FakeStockRepository::next(repo->groups)->resolve({NamedEntity{3, "Drinks"}});
    EXPECT_EQ(lastCall().op, "fetchLocations");
    FakeStockRepository::next(repo->locations)->resolve(locationsWithIds({1, 2}));
    EXPECT_FALSE(f->state().loading);
    EXPECT_EQ(f->state().groups.size(), 1u);
    EXPECT_EQ(f->state().locations.size(), 2u);
    // Exactly two calls were made, one for groups and one for locations.
    EXPECT_EQ(repo->calls.size(), 2u);
}

TEST_F(StockHolders, FailedOptionsKeepThePreviousOnesAndOnlyReloadRetries) {
    auto f = env.container().read(stockFiltersProvider(5));
    start(f->ensureLoaded());
    FakeStockRepository::next(repo->groups)->resolve({NamedEntity{3, "Drinks"}});
    FakeStockRepository::next(repo->locations)->resolve(locationsWithIds({1}));

    start(f->reload());
    // When the groups fail, locations are not asked for, and the options from the earlier load
    // stay.
    FakeStockRepository::next(repo->groups)->fail(ApiException(QStringLiteral("Down")));
    EXPECT_EQ(repo->count("fetchLocations"), 1u);  // not asked after the groups failed
    EXPECT_FALSE(f->state().loading);
    EXPECT_EQ(f->state().groups.size(), 1u);
    EXPECT_EQ(f->state().locations.size(), 1u);
    // Options already loaded count as loaded, so this adds no call: the fetchGroups count stays at
    // two, from the first load and the reload.
    start(f->ensureLoaded());
    EXPECT_EQ(repo->count("fetchGroups"), 2u);
}

TEST_F(StockHolders, OnlyTheNewestOptionsLoadIsApplied) {
    auto f = env.container().read(stockFiltersProvider(5));
    start(f->ensureLoaded());
    // The first load's groups reply is held back while a reload starts.
    auto oldGroups = FakeStockRepository::next(repo->groups);
    start(f->reload());
    auto newGroups = FakeStockRepository::next(repo->groups);
    newGroups->resolve({NamedEntity{2, "New"}});
    FakeStockRepository::next(repo->locations)->resolve(locationsWithIds({5}));
    // The older groups reply arrives last. It is ignored and does not start a second locations
    // fetch.
    oldGroups->resolve({NamedEntity{1, "Old"}});
    EXPECT_EQ(repo->count("fetchLocations"), 1u);
    ASSERT_EQ(f->state().groups.size(), 1u);
    EXPECT_EQ(f->state().groups[0].name, "New");
    EXPECT_FALSE(f->state().loading);
}

TEST_F(StockHolders, SelectionRules) {
    auto f = env.container().read(stockFiltersProvider(5));
    // Toggling adds and removes ids. Toggling 7 again below puts it back at the end, giving {3, 9,
    // 7}.
    for (int id : {3, 7, 9}) f->toggleGroup(id);
    f->toggleGroup(7);
    EXPECT_EQ(f->state().selectedGroupIds, (OrderedIdSet{3, 9}));
    f->toggleGroup(7);
    EXPECT_EQ(f->state().selectedGroupIds, (OrderedIdSet{3, 9, 7}));

    // Location ids are kept only when they match a loaded location. Before loading, none are kept.
    f->setLocations(OrderedIdSet{3, 99});  // nothing loaded: nothing kept
    EXPECT_TRUE(f->state().selectedLocationIds.isEmpty());
    start(f->ensureLoaded());
    FakeStockRepository::next(repo->groups)->resolve({});
    FakeStockRepository::next(repo->locations)->resolve(locationsWithIds({1, 2, 3, 4, 5}));
    // Unknown id 99 is dropped, and the kept ids keep their given order, 3 then 1.
    f->setLocations(OrderedIdSet{3, 99, 1});
    EXPECT_EQ(f->state().selectedLocationIds, (OrderedIdSet{3, 1}));
    EXPECT_TRUE(f->hasAnySelection());

    std::vector<FilterState> published;
    auto sub = f->listen([&](const FilterState&, const FilterState& next) { published.push_back(next); });
    // A reset publishes exactly one state, with nothing selected.
    f->reset();
    ASSERT_EQ(published.size(), 1u);
    EXPECT_FALSE(published[0].hasAnySelection());
    f->toggleGroup(1);
    f->clearGroups();
    f->setLocations(OrderedIdSet{2});
    f->clearLocations();
    EXPECT_FALSE(f->hasAnySelection());
}

// --- search ---

TEST_F(StockHolders, SearchPagesAndIgnoresOlderReplies) {
    // Without a keyword, loadNext sends nothing.
    auto s = env.container().read(stockSearchProvider(5));
    start(s->loadNext());  // no keyword: nothing
    EXPECT_TRUE(repo->calls.empty());

    start(s->search(QStringLiteral("abc")));
    auto abc = FakeStockRepository::next(repo->stocks);
    start(s->search(QStringLiteral("ab")));
    auto ab = FakeStockRepository::next(repo->stocks);
    EXPECT_EQ(lastCall().keyword, "ab");
    // Search requests carry no group filter.
    EXPECT_EQ(lastCall().groupIds, std::nullopt);
    ab->resolve(codesPage({2}, true));
    // The older "abc" reply is dropped, and keyword and hasNext stay from "ab".
    abc->resolve(codesPage({1}, false));  // older: dropped
    EXPECT_EQ(idsOf(s->state().items), (Ids{2}));
    EXPECT_EQ(s->state().keyword, "ab");
    EXPECT_TRUE(s->state().hasNext);

    start(s->loadNext());
    EXPECT_EQ(lastCall().page, 2);
    // A failed further page keeps the rows, and the same page 2 is asked for again.
    FakeStockRepository::next(repo->stocks)->fail(ApiException(QStringLiteral("Down")));
    EXPECT_EQ(s->state().error, "Down");
    EXPECT_EQ(idsOf(s->state().items), (Ids{2}));
    start(s->loadNext());
    EXPECT_EQ(lastCall().page, 2);
    FakeStockRepository::next(repo->stocks)->resolve(codesPage({3}, false));
    EXPECT_EQ(idsOf(s->state().items), (Ids{2, 3}));
    EXPECT_EQ(s->state().page, 2);
    const std::size_t calls = repo->calls.size();
    // After the last page, loadNext sends nothing.
    start(s->loadNext());
    EXPECT_EQ(repo->calls.size(), calls);

    // A reply after clear leaves the initial state.
    start(s->search(QStringLiteral("z")));
    // The reply is held past clear and must leave the default state.
    auto late = FakeStockRepository::next(repo->stocks);
    s->clear();
    late->resolve(codesPage({9}, false));
    EXPECT_EQ(s->state(), StockSearchState{});

    start(s->search(QStringLiteral("q")));
    // A failed first search stores the error and leaves no rows.
    FakeStockRepository::next(repo->stocks)->fail(ApiException(QStringLiteral("Down")));
    EXPECT_EQ(s->state().error, "Down");
    EXPECT_TRUE(s->state().items.empty());
}

TEST_F(StockHolders, ReplyAfterTheSearchHolderWentLeavesNoTrace) {
    auto s = env.container().read(stockSearchProvider(5));
    start(s->search(QStringLiteral("abc")));
    auto pending = FakeStockRepository::next(repo->stocks);
    s.reset();  // the page closed: the holder goes
    // The reply resolves after its holder is gone, and a freshly read holder still starts empty.
    pending->resolve(codesPage({1}, false));
    auto fresh = env.container().read(stockSearchProvider(5));
    EXPECT_EQ(fresh->state(), StockSearchState{});
}

}  // namespace
}  // namespace stocura::testing
