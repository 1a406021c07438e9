#pragma once

#include <exception>
#include <optional>
#include <utility>

namespace stocura {

// A three-way state of a load: loading (no earlier value kept), data, or the
// failure of the last attempt.
template <class T>
class AsyncValue {
public:
    static AsyncValue loading() { return AsyncValue(); }
    static AsyncValue data(T value) {
        AsyncValue v;
        v.value_.emplace(std::move(value));
        return v;
    }
    static AsyncValue error(std::exception_ptr failure) {
        AsyncValue v;
        v.error_ = std::move(failure);
        return v;
    }

    bool isLoading() const { return !value_ && !error_; }
    bool hasValue() const { return value_.has_value(); }
    bool hasError() const { return static_cast<bool>(error_); }
    // The data; only when hasValue().
    const T& value() const { return *value_; }
    const T* valueOrNull() const { return value_ ? &*value_ : nullptr; }
    const std::exception_ptr& error() const { return error_; }

    // Equal kinds with equal data; two failures are equal only when they are
    // the same exception object, so every new failure is published.
    bool operator==(const AsyncValue& other) const { return value_ == other.value_ && error_ == other.error_; }

private:
    AsyncValue() = default;
    std::optional<T> value_;
    std::exception_ptr error_;
};

}  // namespace stocura
