/*
 * Drives a scan with no reader attached. After a countdown, a repeating timer feeds one code per
 * tick through the TagMatcher, which resolves expected codes and filters repeats. Each accepted
 * read is appended to the published state as a numbered ScannedTag. Stop, pause, clear and cancel
 * all first cancel the feed timer and the countdown, so no tick or start runs after them.
 */
#include "features/audit/provider/scan/simulation_audit_scan_notifier.h"

#include <chrono>

#include "async/detached.h"
#include "features/audit/provider/scan/rfid_normalizer.h"
#include "features/audit/provider/scan/sample_rfids.h"

namespace stocura {

using namespace std::chrono_literals;

SimulationAuditScanNotifier::SimulationAuditScanNotifier(ProviderContainer& container)
    : scheduler_(container.read(schedulerProvider)) {
    startCountdown();
}

SimulationAuditScanNotifier::~SimulationAuditScanNotifier() { dispose(); }

void SimulationAuditScanNotifier::dispose() { stopTimers(); }

void SimulationAuditScanNotifier::stopTimers() {
    feedTimer_.cancel();
    cancelCountdown();
}

void SimulationAuditScanNotifier::startCountdown() {
    // The lambda captures this; stopTimers, reached from the destructor through dispose, cancels
    // the countdown before the engine goes away.
    runCountdown(*scheduler_, [this] { runDetached(startScanning(), QStringLiteral("simulated scan start")); });
}

void SimulationAuditScanNotifier::setExpectedRfids(const QStringList& rfids) {
    setState(state().copyWith({.expectedRfids = matcher_.setExpectedRfids(rfids)}));
}

QCoro::Task<> SimulationAuditScanNotifier::startScanning(std::optional<int>) {
    setState(state().copyWith({.status = AuditScanStatus::scanning}));
    // Cancelling first keeps a second start from leaving two feed timers running.
    feedTimer_.cancel();
    sampleCounter_ = 0;
    feedTimer_ = scheduler_->every(kFeedPeriod, [this] { onFeedTick(); });
    co_return;
}

void SimulationAuditScanNotifier::onFeedTick() {
    if (state().status != AuditScanStatus::scanning) return;
    // Once every expected code is matched the matcher is locked, so ticks feed nothing; the timer
    // itself keeps running until stopped.
    if (matcher_.hasAllExpectedMatched()) return;
    static const QStringList samples = sampleRfids();
    const QStringList& source = state().expectedRfids.isEmpty() ? samples : state().expectedRfids;
    // The source never has zero entries: if no codes are expected, the twelve samples are used.
    // With 3 expected codes, ticks 0, 1, 2, 3 read positions 0, 1, 2, 0, and the repeat comes back
    // as a duplicate.
    const QString& entry = source[sampleCounter_ % source.size()];
    ++sampleCounter_;
    QString recorded;
    if (matcher_.accept(normalizeRfidAscii(entry), recorded) != TagMatcher::Outcome::accepted) return;
    const ScannedTagList& tags = state().scannedTags;
    // Numbers are 1-based and follow the list length, so after clearScannedList empties the list
    // they restart at 1.
    const int index = static_cast<int>(tags.size()) + 1;
    setState(state().copyWith({.scannedTags = tags.appended(ScannedTag{index, recorded})}));
}

QCoro::Task<> SimulationAuditScanNotifier::stopScanning() {
    stopTimers();
    co_return;
}

void SimulationAuditScanNotifier::pauseScanning() {
    stopTimers();
    setState(state().copyWith({.status = AuditScanStatus::paused}));
}

void SimulationAuditScanNotifier::clearScannedList() {
    stopTimers();
    matcher_.clearAccepted();
    setState(state().copyWith({.status = AuditScanStatus::cleared, .scannedTags = ScannedTagList{}}));
}

void SimulationAuditScanNotifier::cancelProcess(QObject* context) {
    stopTimers();
    popRouteOf(context);  // may end this engine: nothing after it
}

}  // namespace stocura
