#pragma once

#include <QStringList>

#include <qcoro/qcorotask.h>
#include <optional>

#include "features/audit/data/models/scan/audit_scan_state.h"
#include "state/state_notifier.h"
#include "time/scheduler.h"

class QObject;

namespace stocura {

// The operations both scan engines (reader and simulation) offer the scan
// screens, and the state they publish.
class AuditScanEngine : public StateNotifier<AuditScanState> {
public:
    AuditScanEngine() : StateNotifier<AuditScanState>(AuditScanState{}) {}

    virtual void startCountdown() = 0;
    virtual void setExpectedRfids(const QStringList& rfids) = 0;
    virtual QCoro::Task<> startScanning(std::optional<int> powerDbm = std::nullopt) = 0;
    virtual QCoro::Task<> stopScanning() = 0;
    virtual void pauseScanning() = 0;
    virtual void clearScannedList() = 0;
    // Stops, then pops the top route of the navigator that holds context (a
    // widget of the scan screen), through the NavigationPort.
    virtual void cancelProcess(QObject* context) = 0;
    // Cancels timers and listeners; the engine's destructor calls it too.
    virtual void dispose() = 0;

protected:
    static constexpr int kCountdownStart = 3;

    // Publishes the countdown 3, 2, 1 a second apart, then runs onZero.
    void runCountdown(Scheduler& scheduler, std::function<void()> onZero);
    void cancelCountdown() { countdownTimer_.cancel(); }

private:
    TimerHandle countdownTimer_;
};

// Pops the top route of the navigator that holds context, if any.
void popRouteOf(QObject* context);

}  // namespace stocura
