/*
 * Loads the audit's expected RFIDs, hands them to the engine the demo flag selects, and starts its
 * countdown. In demo mode it uses the sample codes instead. A failed load schedules another one
 * after kRetryDelay. Coroutines hold a weak pointer to alive_ to notice when the loader is gone.
 */
#include "features/audit/provider/scan/expected_rfids_loader.h"

#include "async/attempt.h"
#include "async/detached.h"
#include "core/demo/demo_mode_notifier.h"
#include "core/service/http_client/http_client_provider.h"
#include "features/audit/data/repo/expected_rfids_repository.h"
#include "features/audit/provider/scan/audit_scan_notifier.h"
#include "features/audit/provider/scan/sample_rfids.h"
#include "features/audit/provider/scan/scan_log.h"

namespace stocura {

ExpectedRfidsLoader::ExpectedRfidsLoader(ProviderContainer& container, AuditScanArgs args)
    : StateNotifier<ExpectedRfidsLoadState>(ExpectedRfidsLoadState{}),
      container_(container),
      args_(std::move(args)),
      scheduler_(container.read(schedulerProvider)) {}

ExpectedRfidsLoader::~ExpectedRfidsLoader() {
    *alive_ = false;
    // Cancelling the timer stops its callback, which captures this, from running after
    // destruction.
    retry_.cancel();
}

QCoro::Task<> ExpectedRfidsLoader::prepareAndLoad() {
    // A weak pointer rather than this, because the loader may be destroyed while stopScanning is
    // suspended.
    const std::weak_ptr<bool> alive = alive_;
    co_await auditScanNotifier(container_).stopScanning();
    if (alive.expired()) co_return;
    co_await load();
}

QCoro::Task<> ExpectedRfidsLoader::load() {
    // Keeps a retry from overlapping a load that is still running, and keeps the codes from
    // loading twice.
    if (state().loading || state().loaded) co_return;
    AuditScanNotifier scan = auditScanNotifier(container_);
    if (container_.read(demoModeProvider)->state()) {
        scan.setExpectedRfids(sampleRfids());
        scan.startCountdown();
        setState({.loading = false, .loaded = true});
        co_return;
    }

    const std::weak_ptr<bool> alive = alive_;
    setState({.loading = true, .loaded = false});
    auto [codes, failure] =
        co_await attempt(ExpectedRfidsRepository::fetch(container_.read(httpClientProvider), args_));
    // Gone meanwhile: the engine and the timers are none of this load's business any more.
    if (alive.expired()) co_return;
    if (!failure) {
        try {
            // If handing the codes over or starting the countdown throws, it is treated as a
            // failed fetch: logged and retried.
            scan.setExpectedRfids(*codes);
            scan.startCountdown();
            setState({.loading = false, .loaded = true});
            qCDebug(lcScan).noquote() << QStringLiteral("Loaded %1 expected RFIDs for countdown").arg(codes->size());
            co_return;
        } catch (...) {
            failure = std::current_exception();
        }
    }
    qCDebug(lcScan).noquote() << "Failed to load expected RFIDs: " + describeException(failure);
    // The retry is scheduled before loading goes false, so retryPending is already true when
    // observers see the failure.
    retryLater();
    setState({.loading = false, .loaded = false});
}

void ExpectedRfidsLoader::retryLater() {
    retry_ = scheduler_->after(kRetryDelay, [this] { runDetached(load(), QStringLiteral("expected RFIDs load")); });
}

}  // namespace stocura
