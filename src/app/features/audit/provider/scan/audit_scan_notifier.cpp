/*
 * Sends scan operations to the real engine or the simulation engine, chosen by the demo flag.
 * ActiveAuditScanState mirrors the chosen engine's state and switches engines when the flag
 * changes. AuditScanNotifier reads the flag and the engine again on each call.
 */
#include "features/audit/provider/scan/audit_scan_notifier.h"

namespace stocura {

ActiveAuditScanState::ActiveAuditScanState(ProviderContainer& container)
    : StateNotifier<AuditScanState>(AuditScanState{}), container_(container), demo_(container.read(demoModeProvider)) {
    follow(demo_->state());
    demoChanges_ = demo_->listen([this](const bool&, const bool& next) { follow(next); });
}

void ActiveAuditScanState::follow(bool demo) {
    // The old engine's listener is dropped first, so a deselected engine cannot overwrite the
    // state after the switch.
    engineChanges_.cancel();
    if (demo) {
        engine_ = container_.read(simulationAuditScanProvider);
    } else {
        engine_ = container_.read(realAuditScanProvider);
    }
    // The new engine's current state is copied at once, so observers need not wait for its next
    // change.
    setState(engine_->state());
    engineChanges_ = engine_->listen([this](const AuditScanState&, const AuditScanState& next) { setState(next); });
}

bool AuditScanNotifier::demo() const { return container_.read(demoModeProvider)->state(); }

std::shared_ptr<AuditScanEngine> AuditScanNotifier::engine() const {
    if (demo()) return container_.read(simulationAuditScanProvider);
    return container_.read(realAuditScanProvider);
}

void AuditScanNotifier::startCountdown() { engine()->startCountdown(); }

void AuditScanNotifier::setExpectedRfids(const QStringList& rfids) { engine()->setExpectedRfids(rfids); }

QCoro::Task<> AuditScanNotifier::startScanning(std::optional<int> powerDbm) {
    // The engine stays alive until its start is done.
    const auto target = engine();
    // Only the real reader gets the power setting; the simulation is always given nullopt.
    co_await target->startScanning(demo() ? std::nullopt : powerDbm);
}

QCoro::Task<> AuditScanNotifier::stopScanning() {
    const auto target = engine();
    co_await target->stopScanning();
}

void AuditScanNotifier::pauseScanning() { engine()->pauseScanning(); }

void AuditScanNotifier::clearScannedList() { engine()->clearScannedList(); }

void AuditScanNotifier::cancelProcess(QObject* context) {
    if (demo()) {
        const auto simulation = container_.read(simulationAuditScanProvider);
        // The simulation is read before the flag goes off, because the switch makes
        // ActiveAuditScanState drop its reference; the local one keeps the engine alive for its
        // cancelProcess.
        container_.read(demoModeProvider)->disable();
        simulation->cancelProcess(context);
    } else {
        container_.read(realAuditScanProvider)->cancelProcess(context);
    }
}

}  // namespace stocura
