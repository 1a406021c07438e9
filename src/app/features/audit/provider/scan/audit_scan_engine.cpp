/*
 * Runs the three-second countdown shared by the scan engines on a scheduler's one-second timer,
 * and passes route pops on to the NavigationPort.
 */
#include "features/audit/provider/scan/audit_scan_engine.h"

#include "core/port/navigation_port.h"

namespace stocura {

void AuditScanEngine::runCountdown(Scheduler& scheduler, std::function<void()> onZero) {
    setState(state().copyWith({.status = AuditScanStatus::countdown, .countdownValue = kCountdownStart}));
    countdownTimer_ = scheduler.every(std::chrono::seconds(1), [this, onZero = std::move(onZero)] {
        const int value = state().countdownValue;
        // On the first tick 3 becomes 2, on the second 2 becomes 1, and on the third the timer
        // stops before onZero runs.
        if (value <= 1) {
            countdownTimer_.cancel();
            onZero();
        } else {
            setState(state().copyWith({.countdownValue = value - 1}));
        }
    });
}

void popRouteOf(QObject* context) { NavigationPort::current().popRouteOf(context); }

}  // namespace stocura
