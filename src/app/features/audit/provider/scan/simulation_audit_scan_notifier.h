#pragma once

#include <memory>

#include "features/audit/provider/scan/audit_scan_engine.h"
#include "features/audit/provider/scan/tag_matcher.h"
#include "state/provider.h"
#include "time/scheduler.h"

namespace stocura {

// A scan without a reader: every 500 ms it reads the next expected code (or
// the next sample code when none are expected) as if the reader had sent it.
class SimulationAuditScanNotifier : public AuditScanEngine {
public:
    static constexpr Millis kFeedPeriod{500};

    explicit SimulationAuditScanNotifier(ProviderContainer& container);
    ~SimulationAuditScanNotifier() override;

    void startCountdown() override;
    void setExpectedRfids(const QStringList& rfids) override;
    // The simulation has no transmit power: powerDbm is ignored.
    QCoro::Task<> startScanning(std::optional<int> powerDbm = std::nullopt) override;
    QCoro::Task<> stopScanning() override;
    void pauseScanning() override;
    void clearScannedList() override;
    void cancelProcess(QObject* context) override;
    void dispose() override;

private:
    void onFeedTick();
    void stopTimers();

    std::shared_ptr<Scheduler> scheduler_;
    TagMatcher matcher_;
    TimerHandle feedTimer_;
    int sampleCounter_ = 0;
};

}  // namespace stocura
