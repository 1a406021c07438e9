// A widget's binding to a holder: drawn at once and on every change,
// reactions only on changes, everything ends with the widget.
#include <gtest/gtest.h>

#include <QObject>

#include "state/bind.h"

namespace stocura {
namespace {

// Test holder whose int state starts at 0 and changes only through set, with a separate messages
// stream for one-off events that are not part of the state.
class Counter : public StateNotifier<int> {
public:
    Counter() : StateNotifier<int>(0) {}
    void set(int v) { setState(v); }
    EventStream<QString> messages;
};

TEST(BindState, RendersNowAndOnChangesReactsOnlyToChangesEndsWithTheOwner) {
    auto holder = std::make_shared<Counter>();
    std::weak_ptr<Counter> weak = holder;
    QStringList seen;
    auto owner = std::make_unique<QObject>();
    // The render callback must fire once right away with the current value 0 and again after every
    // change. The react callback gets the old and new value and fires only on changes. So set(1)
    // yields "render 0", "render 1", "react 0->1" in that order.
    bindState<Counter>(
        owner.get(), holder, [&](const int& v) { seen << QStringLiteral("render %1").arg(v); },
        [&](const int& from, const int& to) { seen << QStringLiteral("react %1->%2").arg(from).arg(to); });
    bindEvents(owner.get(), holder->messages, [&](const QString& m) { seen << m; });
    holder->set(1);
    holder->messages.add(QStringLiteral("toast"));
    EXPECT_EQ(seen, (QStringList{"render 0", "render 1", "react 0->1", "toast"}));

    // Dropping the test's own pointer must not free the holder, because the binding keeps a strong
    // reference for as long as the owner lives.
    holder.reset();
    EXPECT_FALSE(weak.expired()) << "the owner keeps the holder";
    owner.reset();
    EXPECT_TRUE(weak.expired());
}

TEST(BindEvents, StopsWhenTheOwnerGoes) {
    Counter holder;
    int count = 0;
    auto owner = std::make_unique<QObject>();
    bindEvents(owner.get(), holder.messages, [&](const QString&) { ++count; });
    holder.messages.add(QStringLiteral("a"));
    owner.reset();
    holder.messages.add(QStringLiteral("b"));
    EXPECT_EQ(count, 1);
    // A zero count shows the listener was removed from the stream when the owner died, not merely
    // skipped.
    EXPECT_EQ(holder.messages.listenerCount(), 0u);
}

}  // namespace
}  // namespace stocura
