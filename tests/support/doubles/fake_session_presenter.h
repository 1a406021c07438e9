#pragma once

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/service/http_client/session_expired_presenter.h"

namespace stocura::testing {

// The "Session expired" sheet as a test sees it: counts how often it is
// shown and stays open until the test calls decide() (or answers at once
// with `immediate`).
class FakeSessionPresenter : public SessionExpiredPresenter {
public:
    QCoro::Task<SessionSheetChoice> show() override {
        ++shown;
        if (failWith) throw std::runtime_error(*failWith);
        if (immediate) co_return *immediate;
        open = true;
        Wait wait{this};
        const SessionSheetChoice choice = co_await wait;
        open = false;
        co_return choice;
    }

    // Closes the open sheet with that choice; the waiting request resumes on the next turn of the loop.
    void decide(SessionSheetChoice choice) {
        chosen_ = choice;
        if (auto handle = std::exchange(waiter_, nullptr))
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
    }

    int shown = 0;
    bool open = false;
    std::optional<SessionSheetChoice> immediate;
    std::optional<std::string> failWith;

private:
    struct Wait {
        FakeSessionPresenter* self;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { self->waiter_ = handle; }
        SessionSheetChoice await_resume() const noexcept { return self->chosen_; }
    };
    std::coroutine_handle<> waiter_;
    SessionSheetChoice chosen_ = SessionSheetChoice::closed;
};

}  // namespace stocura::testing
