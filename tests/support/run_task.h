#pragma once

// Runs a coroutine to its end on a nested event loop and hands back its
// result, or rethrows what it failed with. (QCoro::waitFor of this QCoro
// version never returns when the task throws.)
#include <QEventLoop>

#include <exception>
#include <optional>
#include <qcoro/qcorotask.h>
#include <type_traits>

namespace stocura::testing {

namespace detail {
template <class T>
QCoro::Task<> driveTask(QCoro::Task<T>& task, std::optional<std::conditional_t<std::is_void_v<T>, bool, T>>& result,
                        std::exception_ptr& error, bool& finished, QEventLoop& loop) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            result.emplace(true);
        } else {
            result.emplace(co_await task);
        }
    } catch (...) {
        error = std::current_exception();
    }
    finished = true;
    loop.quit();
}
}  // namespace detail

template <class T>
T runTask(QCoro::Task<T> task) {
    QEventLoop loop;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
    std::exception_ptr error;
    bool finished = false;
    auto driver = detail::driveTask<T>(task, result, error, finished, loop);
    if (!finished) loop.exec();
    if (error) std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>) return std::move(*result);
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
