#pragma once

#include <qcoro/qcorotask.h>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace stocura::testing {

// A reply that the test hands over when it chooses: `co_await d.reply()`
// suspends until resolve() or fail() resumes the waiter, right there in the
// test. (Coroutine promises may copy what they await, so the awaiter only
// points here.)
template <class T>
class Deferred {
public:
    Deferred() = default;
    Deferred(const Deferred&) = delete;
    Deferred& operator=(const Deferred&) = delete;

    struct Awaiter {
        Deferred* d;
        bool await_ready() const noexcept { return d->value_.has_value() || d->error_; }
        void await_suspend(std::coroutine_handle<> waiter) { d->waiter_ = waiter; }
        T await_resume() {
            if (d->error_) std::rethrow_exception(d->error_);
            return std::move(*d->value_);
        }
    };
    Awaiter reply() { return Awaiter{this}; }

    void resolve(T value) {
        value_ = std::move(value);
        wake();
    }
    void fail(std::exception_ptr error) {
        error_ = std::move(error);
        wake();
    }
    template <class E>
    void fail(E error) {
        fail(std::make_exception_ptr(std::move(error)));
    }
    bool waiting() const { return static_cast<bool>(waiter_); }

private:
    void wake() {
        if (auto w = std::exchange(waiter_, {})) w.resume();
    }

    std::optional<T> value_;
    std::exception_ptr error_;
    std::coroutine_handle<> waiter_;
};

// The outcome of a task a test starts without awaiting it.
template <class T>
struct Outcome {
    bool done = false;
    std::optional<T> value;
    std::exception_ptr error;
};

template <class T>
std::shared_ptr<Outcome<T>> start(QCoro::Task<T> task) {
    auto out = std::make_shared<Outcome<T>>();
    [](QCoro::Task<T> inner, std::shared_ptr<Outcome<T>> sink) -> QCoro::Task<> {
        try {
            sink->value = co_await std::move(inner);
        } catch (...) {
            sink->error = std::current_exception();
        }
        sink->done = true;
    }(std::move(task), out);
    return out;
}

inline std::shared_ptr<Outcome<bool>> start(QCoro::Task<> task) {
    auto out = std::make_shared<Outcome<bool>>();
    [](QCoro::Task<> inner, std::shared_ptr<Outcome<bool>> sink) -> QCoro::Task<> {
        try {
            co_await std::move(inner);
            sink->value = true;
        } catch (...) {
            sink->error = std::current_exception();
        }
        sink->done = true;
    }(std::move(task), out);
    return out;
}

}  // namespace stocura::testing
