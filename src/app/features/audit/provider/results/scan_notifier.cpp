/*
 * Sends a scan creation to the repository, sets isLoading while it is pending, then stores the
 * reply or the failure text. The generation is only read at the start, so only reset() makes a
 * pending creation stale.
 */
#include "features/audit/provider/results/scan_notifier.h"

#include "async/attempt.h"
#include "features/audit/provider/results/request_generation.h"
#include "features/audit/provider/results/scan_results_log.h"

namespace stocura::results {

ScanNotifier::ScanNotifier(std::shared_ptr<ScanRepository> repository)
    : StateNotifier<ScanState>(ScanState{}), repository_(std::move(repository)) {}

QCoro::Task<std::optional<ScanResponse>> ScanNotifier::createScan(std::int64_t stockTakingId, QList<int> groupIds,
                                                                  QList<int> locationIds,
                                                                  std::optional<QString> keyword, QStringList rfids) {
    const auto repository = repository_;
    // Uses current(), not next(), so overlapping creations do not cancel each other and each one
    // applies its own outcome.
    const auto generation = generation_.current();
    ScanState start = state();
    start.isLoading = true;
    start.error.reset();
    setState(std::move(start));

    ScanRequest request{stockTakingId, std::move(groupIds), std::move(locationIds), std::move(keyword),
                        std::move(rfids)};
    auto [result, failure] = co_await attempt(repository->createScan(std::move(request)));
    // Once reset() has run, the outcome is dropped and none is returned, even if the call
    // succeeded.
    if (!generation_.isCurrent(generation)) co_return std::nullopt;
    ScanState s = state();
    s.isLoading = false;
    // A failure keeps the previous response. On success the error was already cleared at the
    // start.
    if (failure)
        s.error = failureText(failure);
    else
        s.response = result;
    setState(std::move(s));
    // result is empty when the call failed, matching the error just stored.
    co_return result;
}

void ScanNotifier::reset() {
    generation_.next();
    setState(ScanState{});
}

}  // namespace stocura::results
