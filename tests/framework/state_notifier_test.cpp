// State holders and broadcast streams: who is told what, and changes to the
// listener list while an event is being delivered.
#include <gtest/gtest.h>

#include <QString>

#include <optional>
#include <vector>

#include "state/event_stream.h"
#include "state/state_notifier.h"

namespace stocura {
namespace {

// Checks StateNotifier and EventStream through their public calls. Listeners registered with
// listen get a Subscription back, each set or add runs them, and each test records what its
// callbacks saw and compares that with an expected sequence. CounterState and CounterNotifier give
// a small value type with defaulted equality, so that setting an equal value can be told apart
// from a real change. copyWith keeps the current fields unless a new one is passed, and clearError
// wins over any new error. Several tests change the listener list, the notifier or the stream from
// inside a callback to pin down re-entrant delivery, so the Subscription handles are declared
// before the lambdas that capture them.
struct CounterState {
    int count = 0;
    std::optional<QString> error;

    CounterState copyWith(std::optional<int> newCount = {}, std::optional<QString> newError = {},
                          bool clearError = false) const {
        return {newCount.value_or(count), clearError ? std::nullopt : (newError ? newError : error)};
    }
    bool operator==(const CounterState&) const = default;
};

class CounterNotifier : public StateNotifier<CounterState> {
public:
    // The empty braces give the base a default CounterState, count 0 and no error. set only
    // forwards to the protected setState so the tests can drive changes.
    CounterNotifier() : StateNotifier<CounterState>({}) {}
    void set(CounterState s) { setState(std::move(s)); }
};

TEST(StateNotifier, ListenersGetThePreviousAndTheNextValue) {
    CounterNotifier notifier;
    std::vector<std::pair<int, int>> seen;
    // sub must live for the whole test; the next test shows that destroying a Subscription ends
    // the listening.
    auto sub = notifier.listen(
        [&](const CounterState& prev, const CounterState& next) { seen.emplace_back(prev.count, next.count); });
    notifier.set(notifier.state().copyWith(1));
    notifier.set(notifier.state().copyWith(5));
    // Each pair is (previous count, new count): the first set moves 0 to 1 and the second moves 1
    // to 5.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 1}, {1, 5}}));
    EXPECT_EQ(notifier.state().count, 5);
}

TEST(StateNotifier, AnEqualValueNotifiesNoOne) {
    CounterNotifier notifier;
    int calls = 0;
    auto sub = notifier.listen([&](const CounterState&, const CounterState&) { ++calls; });
    // A default CounterState, and then copyWith(0), which keeps count 0 and no error, both compare
    // equal to the current state under the defaulted ==, so no listener runs.
    notifier.set(CounterState{});
    notifier.set(notifier.state().copyWith(0));
    EXPECT_EQ(calls, 0);
    notifier.set(notifier.state().copyWith({}, QStringLiteral("boom")));
    // With clearError set, copyWith keeps the count and drops the error "boom", so this is a real
    // change and the second call.
    notifier.set(notifier.state().copyWith({}, {}, /*clearError=*/true));
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(notifier.state().error.has_value());
}

TEST(StateNotifier, SubscriptionEndsWhenCancelledOrDestroyed) {
    ValueNotifier<int> notifier(0);
    int a = 0, b = 0;
    auto subA = notifier.listen([&](const int&, const int&) { ++a; });
    {
        auto subB = notifier.listen([&](const int&, const int&) { ++b; });
        // Both listeners are live here, so each counts one call. Leaving the block destroys subB,
        // which ends its listening just as cancel does for subA below.
        notifier.set(1);
    }
    subA.cancel();
    EXPECT_FALSE(subA.active());
    notifier.set(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    // No entry is left: the destroyed subscription and the cancelled one have both removed their
    // listeners.
    EXPECT_EQ(notifier.listenerCount(), 0u);
}

TEST(StateNotifier, ListenerMayCancelItselfInsideItsCallback) {
    ValueNotifier<int> notifier(0);
    int calls = 0;
    Subscription sub;
    sub = notifier.listen([&](const int&, const int&) {
        ++calls;
        // Cancelling from within its own callback must not break the delivery in progress. The
        // second set then finds no listener, so calls stays at 1.
        sub.cancel();
    });
    notifier.set(1);
    notifier.set(2);
    EXPECT_EQ(calls, 1);
}

TEST(StateNotifier, ANewerStateSetByOneListenerDoesNotRewriteWhatTheOthersAreTold) {
    ValueNotifier<int> notifier(0);
    std::vector<std::pair<int, int>> second;
    auto first = notifier.listen([&](const int&, const int& next) {
        // The listener sets 2 only when it sees 1, so the nested set cannot recurse any further.
        if (next == 1) notifier.set(2);
    });
    auto other = notifier.listen([&](const int& prev, const int& next) { second.emplace_back(prev, next); });
    notifier.set(1);
    EXPECT_EQ(notifier.state(), 2);
    // The nested change is delivered first; the outer one still reads 0 -> 1.
    EXPECT_EQ(second, (std::vector<std::pair<int, int>>{{1, 2}, {0, 1}}));
}

TEST(StateNotifier, ListenerMayDropTheLastReferenceToTheHolder) {
    auto notifier = std::make_shared<ValueNotifier<QString>>(QString());
    QString seenBySecond;
    // Releases the test's only shared_ptr to the holder while set is still running in it. The test
    // expects the second listener to get the value anyway and nothing to crash.
    Subscription a = notifier->listen([&](const QString&, const QString&) { notifier.reset(); });
    Subscription b = notifier->listen([&](const QString&, const QString& next) { seenBySecond = next; });
    notifier->set(QStringLiteral("gone"));
    EXPECT_EQ(notifier, nullptr);
    EXPECT_EQ(seenBySecond, QStringLiteral("gone"));
}

TEST(EventStream, NothingIsReplayedToLateListeners) {
    EventStream<QByteArray> stream;
    // Sent before any listener exists, this event reaches no one and is not kept for later
    // listeners.
    stream.add(QByteArray("early"));
    std::vector<QByteArray> seen;
    auto sub = stream.listen([&](const QByteArray& bytes) { seen.push_back(bytes); });
    stream.add(QByteArray("late"));
    EXPECT_EQ(seen, std::vector<QByteArray>{QByteArray("late")});
}

TEST(EventStream, EveryListenerGetsEveryEventInOrder) {
    EventStream<int> stream;
    std::vector<int> a, b;
    auto subA = stream.listen([&](const int& v) { a.push_back(v); });
    auto subB = stream.listen([&](const int& v) { b.push_back(v); });
    for (int v : {1, 2, 3}) stream.add(v);
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(b, a);
}

TEST(EventStream, ListenerAddedDuringEmitMissesThatEvent) {
    EventStream<int> stream;
    std::vector<int> late;
    Subscription lateSub;
    auto sub = stream.listen([&](const int&) {
        // The first event adds a second listener, which must miss the event being delivered (1)
        // and get only the next one (2). The active check stops later events from adding more
        // listeners.
        if (!lateSub.active()) lateSub = stream.listen([&](const int& v) { late.push_back(v); });
    });
    stream.add(1);
    stream.add(2);
    EXPECT_EQ(late, std::vector<int>{2});
}

TEST(EventStream, ListenerCancelledDuringEmitIsNotCalledAnymore) {
    EventStream<int> stream;
    int secondCalls = 0;
    Subscription second;
    // first runs before second, so cancelling second here must skip its call for this same event.
    auto first = stream.listen([&](const int&) { second.cancel(); });
    second = stream.listen([&](const int&) { ++secondCalls; });
    stream.add(1);
    EXPECT_EQ(secondCalls, 0);
    // Only first remains once second has cancelled itself.
    EXPECT_EQ(stream.listenerCount(), 1u);
}

TEST(EventStream, SubscriptionOutlivingTheStreamIsHarmless) {
    Subscription sub;
    {
        EventStream<int> stream;
        // The stream is destroyed at the end of the block while sub still refers to its listener.
        // Calling cancel afterwards must do nothing but mark sub inactive.
        sub = stream.listen([](const int&) {});
    }
    sub.cancel();
    EXPECT_FALSE(sub.active());
}

TEST(EventStream, CloseEndsEveryListenerOnceAndDeliversNothingAfter) {
    EventStream<int> stream;
    std::vector<std::string> seen;
    auto a = stream.listen([&](const int& v) { seen.push_back("a" + std::to_string(v)); },
                           [&] { seen.push_back("a done"); });
    auto b = stream.listen([&](const int& v) { seen.push_back("b" + std::to_string(v)); });  // no onDone
    auto c = stream.listen([&](const int& v) { seen.push_back("c" + std::to_string(v)); },
                           [&] { seen.push_back("c done"); });
    stream.add(1);
    stream.close();
    stream.add(2);
    stream.close();
    // close runs onDone for a and then c, while b has none. The later add(2) and the second close
    // add nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "c1", "a done", "c done"}));
    EXPECT_TRUE(stream.isClosed());
    EXPECT_EQ(stream.listenerCount(), 0u);

    bool lateDone = false;
    // Listening on a closed stream calls onDone at once and returns an inactive subscription. The
    // add(3) below reaches no one, so seen stays at five entries.
    auto late = stream.listen([&](const int&) { seen.push_back("late"); }, [&] { lateDone = true; });
    EXPECT_TRUE(lateDone);
    EXPECT_FALSE(late.active());
    stream.add(3);
    EXPECT_EQ(seen.size(), 5u);
}

TEST(EventStream, CloseDuringAnEmitStopsTheRestOfIt) {
    EventStream<int> stream;
    int secondCalls = 0;
    bool secondDone = false;
    // Closing from the first listener ends the emit of 1: second is not called with that value but
    // still gets its onDone from close.
    auto first = stream.listen([&](const int&) { stream.close(); });
    auto second = stream.listen([&](const int&) { ++secondCalls; }, [&] { secondDone = true; });
    stream.add(1);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_TRUE(secondDone);
}

TEST(EventStream, StreamDestroyedByItsOwnListenerFinishesTheEmitSafely) {
    auto stream = std::make_unique<EventStream<int>>();
    int after = 0;
    // Destroys the stream through the unique_ptr while add is running inside it. The test expects
    // that emit to finish, so other still runs once.
    auto killer = stream->listen([&](const int&) { stream.reset(); });
    auto other = stream->listen([&](const int&) { ++after; });
    stream->add(1);
    EXPECT_EQ(stream, nullptr);
    EXPECT_EQ(after, 1);
}

}  // namespace
}  // namespace stocura
