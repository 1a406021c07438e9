#pragma once

#include <QVariant>

#include <coroutine>
#include <memory>
#include <optional>
#include <vector>

namespace stocura {

// Shared between a route and everyone waiting for it to close: the value the
// route was closed with (an invalid QVariant when it closed without one).
class RouteCompletion {
public:
    bool isCompleted() const { return completed_; }
    const QVariant& value() const { return value_; }

    // First completion wins; waiting coroutines are resumed in the order they
    // started waiting.
    void complete(const QVariant& value) {
        if (completed_) return;
        completed_ = true;
        value_ = value;
        auto waiters = std::move(waiters_);
        waiters_.clear();
        for (auto handle : waiters) handle.resume();
    }
    void addWaiter(std::coroutine_handle<> handle) { waiters_.push_back(handle); }

private:
    bool completed_ = false;
    QVariant value_;
    std::vector<std::coroutine_handle<>> waiters_;
};

// What a push returns: co_await it for the value the route is closed with.
// Ignoring it is fine; the route runs the same either way.
class RouteResult {
public:
    RouteResult() : completion_(std::make_shared<RouteCompletion>()) {}
    explicit RouteResult(std::shared_ptr<RouteCompletion> completion) : completion_(std::move(completion)) {}

    // A result that is already there (for example: nothing could be shown).
    static RouteResult completed(const QVariant& value = {}) {
        RouteResult result;
        result.completion_->complete(value);
        return result;
    }

    bool isCompleted() const { return completion_->isCompleted(); }
    QVariant value() const { return completion_->value(); }

    bool await_ready() const noexcept { return completion_->isCompleted(); }
    void await_suspend(std::coroutine_handle<> handle) { completion_->addWaiter(handle); }
    QVariant await_resume() const { return completion_->value(); }

private:
    std::shared_ptr<RouteCompletion> completion_;
};

// Reads a route's result as T: none when the route closed without a value or
// with a value of another kind.
template <class T>
std::optional<T> resultAs(const QVariant& value) {
    if (!value.isValid() || value.metaType() != QMetaType::fromType<T>()) return std::nullopt;
    return value.value<T>();
}

}  // namespace stocura
