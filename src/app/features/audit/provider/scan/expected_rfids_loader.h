#pragma once

#include <qcoro/qcorotask.h>
#include <memory>

#include "features/audit/data/models/scan/audit_scan_args.h"
#include "state/provider.h"
#include "state/state_notifier.h"
#include "time/scheduler.h"

namespace stocura {

struct ExpectedRfidsLoadState {
    bool loading = false;
    bool loaded = false;

    bool operator==(const ExpectedRfidsLoadState&) const = default;
};

// What the countdown view does before the countdown: stop the countdown the
// engine began when it was made, load the audit's expected codes (the demo's
// sample codes with the demo flag on), hand them to the engine and start the
// countdown. A failed load is tried again a second later, for as long as
// this loader lives; the countdown view owns it, so leaving the view ends the
// retries, and a reply that arrives after that touches nothing.
class ExpectedRfidsLoader : public StateNotifier<ExpectedRfidsLoadState> {
public:
    static constexpr Millis kRetryDelay{1000};

    ExpectedRfidsLoader(ProviderContainer& container, AuditScanArgs args);
    ~ExpectedRfidsLoader() override;

    QCoro::Task<> prepareAndLoad();
    // Nothing while a load runs or once the codes are loaded.
    QCoro::Task<> load();

    bool retryPending() const { return retry_.active(); }

private:
    void retryLater();

    ProviderContainer& container_;
    AuditScanArgs args_;
    std::shared_ptr<Scheduler> scheduler_;
    TimerHandle retry_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace stocura
