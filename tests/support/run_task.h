#pragma once

#include <QTest>

#include <qcoro/qcorotask.h>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

namespace stocura::testing {

// Runs a task to its end on the event loop and returns its result or rethrows
// its failure. (QCoro::waitFor never returns when the task fails.) A task that
// has not finished after the generous limit fails the calling test with
// TaskDidNotFinish instead of hanging the suite.
struct TaskDidNotFinish : std::runtime_error {
    TaskDidNotFinish() : std::runtime_error("the task did not finish") {}
};

namespace detail {
template <class T>
struct TaskOutcome {
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::exception_ptr error;
    bool done = false;
};

template <class T>
QCoro::Task<> collect(QCoro::Task<T> task, std::shared_ptr<TaskOutcome<T>> outcome) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
        } else {
            outcome->value.emplace(co_await std::move(task));
        }
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
}
}  // namespace detail

template <class T>
T runTask(QCoro::Task<T> task, int limitMs = 30000) {
    auto outcome = std::make_shared<detail::TaskOutcome<T>>();
    detail::collect(std::move(task), outcome);
    if (!outcome->done && !QTest::qWaitFor([&] { return outcome->done; }, limitMs)) throw TaskDidNotFinish();
    if (outcome->error) std::rethrow_exception(outcome->error);
    if constexpr (!std::is_void_v<T>) return std::move(*outcome->value);
}

// The exception a task ended with, or null when it succeeded.
template <class T>
std::exception_ptr failureOf(QCoro::Task<T> task) {
    try {
        runTask(std::move(task));
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

}  // namespace stocura::testing
