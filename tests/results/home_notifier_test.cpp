// The home holder as a table of transitions: a state before, one operation,
// the state while the reply is out and the state after it.
#include <gtest/gtest.h>

#include <deque>

#include "deferred_reply.h"
#include "features/home/provider/home_notifier.h"
#include "support/qt_printers.h"

namespace stocura {
namespace {

using testing::Deferred;
using testing::start;

// Each fetchHome call parks a new Deferred at the back of pending and suspends until the test
// settles it. next hands the parked replies out oldest first, so with two calls outstanding the
// first next belongs to the first call.
class FakeHomeRepository : public home::HomeRepository {
public:
    // Holds one entry per fetchHome call not yet taken by next. The test's shared copy from next
    // keeps a reply alive while it is resolved or failed.
    std::deque<std::shared_ptr<Deferred<std::optional<home::HomeData>>>> pending;

    QCoro::Task<std::optional<home::HomeData>> fetchHome() override {
        // The reply is pushed before the await, so by the time load or refresh suspends, the test
        // can already reach it through next.
        pending.push_back(std::make_shared<Deferred<std::optional<home::HomeData>>>());
        co_return co_await pending.back()->reply();
    }
    // Must only be called while a fetch is waiting, since it takes the front of the deque without
    // checking for empty.
    std::shared_ptr<Deferred<std::optional<home::HomeData>>> next() {
        auto d = pending.front();
        pending.pop_front();
        return d;
    }
};

// Lets a test start from any state.
class SeededHomeNotifier : public HomeNotifier {
public:
    using HomeNotifier::HomeNotifier;
    // Writes the state straight through the base's setState, so a row can begin from any state
    // without running loads to reach it.
    void seed(HomeState s) { setState(std::move(s)); }
};

// Builds reply data whose last stock taking is set and whose id alone varies, so
// withStockTaking(1) and withStockTaking(2) compare unequal and a replaced payload shows in the
// state.
home::HomeData withStockTaking(int id) {
    home::HomeData d;
    d.lastStockTaking = home::LastStockTaking{id, QStringLiteral("ST"), std::nullopt, std::nullopt, 3};
    return d;
}

// Builds reply data with a last scan but no last stock taking, the case the table expects to turn
// the dashboard flag off.
home::HomeData withoutStockTaking() {
    home::HomeData d;
    d.lastScan = home::LastScan{8, QStringLiteral("SC"), std::nullopt, std::nullopt};
    return d;
}

// The arguments go straight into HomeState's braced initializer, so their order must follow its
// members: loading, refreshing, hasLoaded, showDashboard, error, data.
HomeState make(bool loading, bool refreshing, bool hasLoaded, bool showDashboard, std::optional<QString> error,
               std::optional<home::HomeData> data) {
    return HomeState{loading, refreshing, hasLoaded, showDashboard, std::move(error), std::move(data)};
}

enum class Op { Load, Refresh };
// Data resolves with the row's replyData, NoData resolves with nullopt, and Fail throws into the
// waiting fetch.
enum class LoadOutcome { Data, NoData, Fail };

// replyData is read only for the Data outcome; during is the state while the reply is out, and
// after is the state once it is settled.
struct Transition {
    const char* label;
    HomeState before;
    Op op;
    LoadOutcome outcome;
    std::optional<home::HomeData> replyData;
    HomeState during;
    HomeState after;
};

TEST(HomeNotifierTest, LoadTransitions) {
    const auto st1 = withStockTaking(1);
    const auto st2 = withStockTaking(2);
    const auto bare = withoutStockTaking();
    const QString err = QStringLiteral("boom");
    // A load on a state that never loaded sets loading, while a load after a success sets
    // refreshing and keeps data and dashboard. The error is cleared while waiting, and a failure
    // stores the text and leaves hasLoaded as it was. A reply without a last stock taking, or with
    // no data at all, turns showDashboard off.
    const Transition table[] = {
        {"first load", HomeState{}, Op::Load, LoadOutcome::Data, st1,  //
         make(true, false, false, false, {}, {}), make(false, false, true, false, {}, st1)},
        {"first load failing",
         HomeState{},
         Op::Load,
         LoadOutcome::Fail,
         {},  //
         make(true, false, false, false, {}, {}),
         make(false, false, false, false, err, {})},
        {"load after a failed first load is a first load again", make(false, false, false, false, err, {}), Op::Load,
         LoadOutcome::Data, st1,  //
         make(true, false, false, false, {}, {}), make(false, false, true, false, {}, st1)},
        {"refresh on a fresh state", HomeState{}, Op::Refresh, LoadOutcome::Data, st1,  //
         make(false, true, false, false, {}, {}), make(false, false, true, false, {}, st1)},
        {"later load refreshes and keeps the dashboard", make(false, false, true, true, {}, st1), Op::Load,
         LoadOutcome::Data, st2,  //
         make(false, true, true, true, {}, st1), make(false, false, true, true, {}, st2)},
        {"no last stock taking forces the welcome view", make(false, false, true, true, {}, st1), Op::Load,
         LoadOutcome::Data, bare,  //
         make(false, true, true, true, {}, st1), make(false, false, true, false, {}, bare)},
        {"no data keeps the old data and forces the welcome view",
         make(false, false, true, true, {}, st1),
         Op::Refresh,
         LoadOutcome::NoData,
         {},  //
         make(false, true, true, true, {}, st1),
         make(false, false, true, false, {}, st1)},
        {"no data on a first load",
         HomeState{},
         Op::Load,
         LoadOutcome::NoData,
         {},  //
         make(true, false, false, false, {}, {}),
         make(false, false, true, false, {}, {})},
        {"failed refresh keeps everything but stores the text",
         make(false, false, true, true, err, st1),
         Op::Refresh,
         LoadOutcome::Fail,
         {},  //
         make(false, true, true, true, {}, st1),
         make(false, false, true, true, err, st1)},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(t.label);
        // Each row gets a new fake and holder, so no reply left pending by one row reaches the
        // next.
        auto repo = std::make_shared<FakeHomeRepository>();
        SeededHomeNotifier holder(repo);
        holder.seed(t.before);
        // start drives the task until it suspends on the fake's reply, so the state checked next
        // is the one published while the request is out.
        auto done = start(t.op == Op::Load ? holder.load() : holder.refresh());
        EXPECT_EQ(holder.state(), t.during);
        auto reply = repo->next();
        // The thrown text equals err, which is what the failing rows expect to find stored as the
        // error.
        if (t.outcome == LoadOutcome::Fail)
            reply->fail(std::runtime_error("boom"));
        else
            reply->resolve(t.outcome == LoadOutcome::Data ? t.replyData : std::nullopt);
        // Checked right after the reply is settled, with no event loop turn between, so the holder
        // must finish its update inside resolve or fail.
        EXPECT_EQ(holder.state(), t.after);
        // An unfinished task stops the whole test here rather than letting later rows run.
        ASSERT_TRUE(done->done);
        EXPECT_FALSE(done->error);  // never raised to the caller
    }
}

// Setting the same value publishes nothing and keeps the error; a change publishes once and clears
// the error.
TEST(HomeNotifierTest, SetShowDashboard) {
    struct Case {
        const char* label;
        HomeState before;
        bool show;
        HomeState after;
        int notifications;
    };
    const QString err = QStringLiteral("boom");
    const Case cases[] = {
        {"same value: nothing, error kept", make(false, false, false, false, err, {}), false,
         make(false, false, false, false, err, {}), 0},
        {"change: published, error cleared", make(false, false, false, false, err, {}), true,
         make(false, false, false, true, {}, {}), 1},
        {"back to the welcome view", make(false, false, true, true, {}, withStockTaking(1)), false,
         make(false, false, true, false, {}, withStockTaking(1)), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SeededHomeNotifier holder(std::make_shared<FakeHomeRepository>());
        holder.seed(c.before);
        int told = 0;
        // The listener is attached after seeding, so only publications caused by setShowDashboard
        // are counted.
        auto sub = holder.listen([&](const HomeState&, const HomeState&) { ++told; });
        holder.setShowDashboard(c.show);
        EXPECT_EQ(holder.state(), c.after);
        EXPECT_EQ(told, c.notifications);
    }
}

// A flag switched on between request and reply survives a reply that has a last stock taking, and
// is turned off by one that lacks it.
TEST(HomeNotifierTest, FlagSetWhileALoadWaitsSurvivesUnlessTheReplyForcesIt) {
    for (const bool replyHasStockTaking : {true, false}) {
        SCOPED_TRACE(replyHasStockTaking);
        auto repo = std::make_shared<FakeHomeRepository>();
        HomeNotifier holder(repo);
        // start leaves the load suspended on its reply, so the flag below is set while the request
        // is out.
        start(holder.load());
        holder.setShowDashboard(true);
        repo->next()->resolve(replyHasStockTaking ? withStockTaking(1) : withoutStockTaking());
        EXPECT_EQ(holder.state().showDashboard, replyHasStockTaking);
    }
}

// Replies are applied in arrival order, not request order. The refresh's reply lands first and
// clears refreshing, then the older load's reply replaces its data.
TEST(HomeNotifierTest, OverlappingLoadsLastToFinishWins) {
    auto repo = std::make_shared<FakeHomeRepository>();
    HomeNotifier holder(repo);
    start(holder.load());
    start(holder.refresh());
    // next follows call order, so first is the load's reply and second is the refresh's.
    auto first = repo->next();
    auto second = repo->next();
    second->resolve(withStockTaking(2));
    EXPECT_FALSE(holder.state().refreshing);
    first->resolve(withStockTaking(1));
    EXPECT_EQ(holder.state().data, withStockTaking(1));
}

}  // namespace
}  // namespace stocura
