/*
 * The scan's countdown is driven by a repeating one-second timer, and screens are closed through
 * the nearest enclosing Navigator.
 */
#include "features/audit/provider/audit_scan_engine.h"

#include "core/routes/navigator.h"

namespace stocura {

void AuditScanEngine::runCountdown(Scheduler& scheduler, std::function<void()> onZero) {
    // Starting from kCountdownStart, for example 3, the shown value goes 3, 2, 1, and onZero runs
    // one tick after 1 appears.
    setState(state().copyWith({.status = AuditScanStatus::countdown, .countdownValue = kCountdownStart}));
    countdownTimer_ = scheduler.every(std::chrono::seconds(1), [this, onZero = std::move(onZero)] {
        const int value = state().countdownValue;
        if (value <= 1) {
            // The timer is cancelled before onZero, so a callback that starts a new countdown
            // keeps its new timer.
            countdownTimer_.cancel();
            onZero();
        } else {
            setState(state().copyWith({.countdownValue = value - 1}));
        }
    });
}

// The parent chain is walked upward and the first Navigator found is popped. Nothing happens when
// no ancestor is a Navigator.
void popRouteOf(QWidget* context) {
    for (QWidget* w = context; w; w = w->parentWidget()) {
        if (auto* navigator = qobject_cast<Navigator*>(w)) {
            navigator->pop();
            return;
        }
    }
}

}  // namespace stocura
