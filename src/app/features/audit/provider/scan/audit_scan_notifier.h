#pragma once

#include <memory>
#include <optional>

#include "core/demo/demo_mode_notifier.h"
#include "features/audit/provider/scan/audit_scan_engine.h"
#include "features/audit/provider/scan/real_audit_scan_notifier.h"
#include "features/audit/provider/scan/simulation_audit_scan_notifier.h"
#include "state/provider.h"

namespace stocura {

// The engines live while somebody observes them (the scan page).
inline const Provider<RealAuditScanNotifier> realAuditScanProvider{
    "realAuditScan", [](ProviderContainer& c) { return std::make_shared<RealAuditScanNotifier>(c); },
    Lifetime::AutoDispose};

inline const Provider<SimulationAuditScanNotifier> simulationAuditScanProvider{
    "simulationAuditScan", [](ProviderContainer& c) { return std::make_shared<SimulationAuditScanNotifier>(c); },
    Lifetime::AutoDispose};

// The scan state of the engine the demo flag selects; holding it keeps that
// engine alive, and a change of the flag switches to the other engine.
class ActiveAuditScanState : public StateNotifier<AuditScanState> {
public:
    explicit ActiveAuditScanState(ProviderContainer& container);

private:
    void follow(bool demo);

    ProviderContainer& container_;
    std::shared_ptr<DemoModeNotifier> demo_;
    Subscription demoChanges_;
    std::shared_ptr<AuditScanEngine> engine_;
    Subscription engineChanges_;
};

inline const Provider<ActiveAuditScanState> auditScanProvider{
    "auditScan", [](ProviderContainer& c) { return std::make_shared<ActiveAuditScanState>(c); }, Lifetime::AutoDispose};

// What the scan screens call: each operation goes to the engine the demo flag
// selects at the moment of the call. Keeps no state; make one per use.
class AuditScanNotifier {
public:
    explicit AuditScanNotifier(ProviderContainer& container) : container_(container) {}

    void startCountdown();
    void setExpectedRfids(const QStringList& rfids);
    QCoro::Task<> startScanning(std::optional<int> powerDbm = std::nullopt);
    QCoro::Task<> stopScanning();
    void pauseScanning();
    void clearScannedList();
    // With the demo flag on, switches it off first.
    void cancelProcess(QObject* context);

private:
    bool demo() const;
    std::shared_ptr<AuditScanEngine> engine() const;

    ProviderContainer& container_;
};

inline AuditScanNotifier auditScanNotifier(ProviderContainer& container) { return AuditScanNotifier(container); }

}  // namespace stocura
