#pragma once

#include <qcoro/qcorotask.h>
#include <exception>
#include <optional>

namespace stocura {

// The end of an awaited operation: its value, or the failure it ended with.
// Lets a holder check "is this reply still wanted?" before deciding what to
// do with either.
template <class T>
struct Attempt {
    std::optional<T> value;
    std::exception_ptr failure;
};

template <class T>
QCoro::Task<Attempt<T>> attempt(QCoro::Task<T> task) {
    Attempt<T> outcome;
    try {
        outcome.value.emplace(co_await std::move(task));
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    co_return outcome;
}

// A task that already answers "maybe none" keeps that answer as the value.
template <class T>
QCoro::Task<Attempt<T>> attempt(QCoro::Task<std::optional<T>> task) {
    Attempt<T> outcome;
    try {
        outcome.value = co_await std::move(task);
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    co_return outcome;
}

// A task without a value ends with its failure or none.
template <>
struct Attempt<void> {
    std::exception_ptr failure;
};

inline QCoro::Task<Attempt<void>> attempt(QCoro::Task<> task) {
    Attempt<void> outcome;
    try {
        co_await std::move(task);
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    co_return outcome;
}

}  // namespace stocura
