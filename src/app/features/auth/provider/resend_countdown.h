#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "time/scheduler.h"

namespace stocura {

// The resend countdown of both code pages: 60 seconds, one tick a second on
// the application Scheduler, stopped at 0. Page state: it dies with its
// page, and its timer with it.
class ResendCountdown {
public:
    static constexpr int kSeconds = 60;

    // onChange runs after every start and tick (the page redraws).
    ResendCountdown(std::shared_ptr<Scheduler> scheduler, std::function<void()> onChange);

    // Cancels a running countdown and starts again at 60.
    void start();
    int remaining() const { return remaining_; }
    bool running() const { return remaining_ > 0; }
    // "Resend code in 00:60" ... "Resend code in 00:01", then "Didn't receive the code?".
    QString line() const;

private:
    void tick();

    std::shared_ptr<Scheduler> scheduler_;
    std::function<void()> onChange_;
    TimerHandle timer_;
    int remaining_ = 0;
};

}  // namespace stocura
