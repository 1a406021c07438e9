#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

namespace stocura {

// A value that arrives later, from a callback (a Qt signal, a timer), and that
// one coroutine awaits. The first resolve or fail wins; later ones are
// ignored, so a result racing a time-out needs no extra bookkeeping. The
// waiting coroutine is resumed inside the call that settles it.
template <class T = std::monostate>
class Completion {
    // Declared before the awaiter, which names it (clang needs it first).
    struct State {
        bool settled = false;
        std::optional<T> value;
        std::exception_ptr error;
        std::coroutine_handle<> waiter;
    };

public:
    Completion() : state_(std::make_shared<State>()) {}

    bool settled() const { return state_->settled; }

    void resolve(T value = T{}) {
        if (state_->settled) return;
        state_->value = std::move(value);
        settle();
    }

    void fail(std::exception_ptr error) {
        if (state_->settled) return;
        state_->error = std::move(error);
        settle();
    }

    template <class E>
    void fail(E error) {
        fail(std::make_exception_ptr(std::move(error)));
    }

    struct Awaiter {
        std::shared_ptr<typename Completion::State> state;
        bool await_ready() const noexcept { return state->settled; }
        void await_suspend(std::coroutine_handle<> handle) { state->waiter = handle; }
        T await_resume() {
            if (state->error) std::rethrow_exception(state->error);
            return std::move(*state->value);
        }
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    void settle() {
        // Keep the state alive while the waiter runs: it may drop its copy.
        auto keep = state_;
        keep->settled = true;
        if (auto waiter = std::exchange(keep->waiter, nullptr)) waiter.resume();
    }

    std::shared_ptr<State> state_;
};

}  // namespace stocura
