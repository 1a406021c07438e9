#pragma once

#include <concepts>
#include <utility>

#include "state/event_stream.h"

namespace stocura {

// Holds one immutable state value and publishes every new value to its
// listeners. Screens read state() when they draw and listen() for one-shot
// reactions (navigation, dialogs, toasts).
template <class S>
class StateNotifier {
public:
    using State = S;

    explicit StateNotifier(S initial) : state_(std::move(initial)) {}
    virtual ~StateNotifier() = default;
    StateNotifier(const StateNotifier&) = delete;
    StateNotifier& operator=(const StateNotifier&) = delete;

    const S& state() const { return state_; }

    // The listener gets the previous and the new value.
    [[nodiscard]] Subscription listen(std::function<void(const S& previous, const S& next)> listener) {
        return changes_.listen(std::move(listener));
    }

    std::size_t listenerCount() const { return changes_.listenerCount(); }

protected:
    // Drops every listener; later values are published to no one.
    void releaseListeners() { changes_.close(); }

    // A value equal to the current one notifies no one (when the state type
    // can be compared); otherwise every assignment is published.
    void setState(S next) {
        if constexpr (std::equality_comparable<S>) {
            if (next == state_) return;
        }
        S previous = std::exchange(state_, std::move(next));
        if (changes_.listenerCount() == 0) return;
        // Listeners get their own copy: one of them may set a newer state or
        // drop the last reference to this holder while the others wait.
        const S current = state_;
        changes_.add(previous, current);
    }

private:
    S state_;
    EventStream<S, S> changes_;
};

// A simple value holder whose value anyone may set.
template <class T>
class ValueNotifier : public StateNotifier<T> {
public:
    using StateNotifier<T>::StateNotifier;
    void set(T value) { this->setState(std::move(value)); }
};

}  // namespace stocura
