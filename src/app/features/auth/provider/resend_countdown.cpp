/*
 * Counts down by one on each one-second scheduler tick from kSeconds, and formats the line the
 * code pages show.
 */
#include "features/auth/provider/resend_countdown.h"

namespace stocura {

ResendCountdown::ResendCountdown(std::shared_ptr<Scheduler> scheduler, std::function<void()> onChange)
    : scheduler_(std::move(scheduler)), onChange_(std::move(onChange)) {}

void ResendCountdown::start() {
    // Cancelling first keeps a restart from leaving two timers ticking.
    timer_.cancel();
    remaining_ = kSeconds;
    if (onChange_) onChange_();
    timer_ = scheduler_->every(std::chrono::seconds(1), [this] { tick(); });
}

void ResendCountdown::tick() {
    if (remaining_ > 0) --remaining_;
    if (remaining_ == 0) timer_.cancel();
    if (onChange_) onChange_();
}

QString ResendCountdown::line() const {
    if (remaining_ == 0) return QStringLiteral("Didn't receive the code?");
    // Zero-padded to two digits: 5 gives "Resend code in 00:05".
    return QStringLiteral("Resend code in 00:") + QStringLiteral("%1").arg(remaining_, 2, 10, QLatin1Char('0'));
}

}  // namespace stocura
