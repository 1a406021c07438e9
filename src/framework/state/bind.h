#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <utility>

#include "state/event_stream.h"
#include "state/state_notifier.h"

namespace stocura {

// Ends `subscription` when `owner` is destroyed (a page, a widget).
inline void tieTo(QObject* owner, Subscription subscription) {
    auto* keeper = new QObject(owner);
    auto held = std::make_shared<Subscription>(std::move(subscription));
    QObject::connect(keeper, &QObject::destroyed, [held] { held->cancel(); });
}

// Binds a widget to a state holder for as long as the widget lives:
// - `render(state)` runs now and after every change; it only draws and
//   must give the same picture for the same state (it may run any time);
// - `react(previous, next)` (optional) runs after the render of a change,
//   for one-shot reactions decided by comparing the two values
//   (navigation, dialogs, toasts); it never runs for the initial state.
// The widget keeps the holder alive (auto-disposed holders live while a
// widget shows them).
template <class Notifier>
void bindState(QObject* owner, std::shared_ptr<Notifier> holder,
               std::function<void(const typename Notifier::State&)> render,
               std::function<void(const typename Notifier::State&, const typename Notifier::State&)> react = {}) {
    using S = typename Notifier::State;
    if (render) render(holder->state());
    Subscription subscription = holder->listen([render, react](const S& previous, const S& next) {
        if (render) render(next);
        if (react) react(previous, next);
    });
    // The holder goes with the subscription, after it is cancelled.
    tieTo(owner,
          Subscription([holder, sub = std::make_shared<Subscription>(std::move(subscription))] { sub->cancel(); }));
}

// Delivers a holder's one-shot events to `handler` while `owner` lives.
template <class... Args, class Handler>
void bindEvents(QObject* owner, EventStream<Args...>& stream, Handler handler) {
    tieTo(owner, stream.listen(std::function<void(const Args&...)>(std::move(handler))));
}

}  // namespace stocura
