/*
 * Defines the result holders' providers; each one builds its holder over the container's
 * scanRepositoryProvider. All except filteredScanDetailsProvider join the user scope. The filtered
 * one is AutoDispose instead.
 */
#include "features/audit/provider/results/scan_result_providers.h"

#include "core/session/user_scope.h"

namespace stocura::results {

namespace {
// Builds a Holder over the repository without joining the user scope.
template <class Holder>
typename Provider<Holder>::Factory holderOverRepository() {
    return [](ProviderContainer& c) { return std::make_shared<Holder>(c.read(scanRepositoryProvider)); };
}

// Holds the signed-in user's results: reset at sign-out.
template <class Holder>
typename Provider<Holder>::Factory userHolderOverRepository() {
    return
        [](ProviderContainer& c) { return joinUserScope(c, std::make_shared<Holder>(c.read(scanRepositoryProvider))); };
}
}  // namespace

const Provider<ScanNotifier> scanProvider{"scan", userHolderOverRepository<ScanNotifier>()};
const Provider<ScanDetailsNotifier> scanDetailsProvider{"scanDetails", userHolderOverRepository<ScanDetailsNotifier>()};
// A separate ScanDetailsNotifier instance, so the combined list and the scan-details list keep
// separate state and generations.
const Provider<ScanDetailsNotifier> allStocksScanDetailsProvider{"allStocksScanDetails",
                                                                 userHolderOverRepository<ScanDetailsNotifier>()};
// Not joined to the user scope; its lifetime comes from AutoDispose alone.
const Provider<ScanDetailsNotifier> filteredScanDetailsProvider{
    "filteredScanDetails", holderOverRepository<ScanDetailsNotifier>(), Lifetime::AutoDispose};
const Provider<GroupSummaryNotifier> groupSummaryProvider{"groupSummary",
                                                          userHolderOverRepository<GroupSummaryNotifier>()};
const Provider<LocationSummaryNotifier> locationSummaryProvider{"locationSummary",
                                                                userHolderOverRepository<LocationSummaryNotifier>()};
const Provider<ScanStatusSummaryNotifier> scanStatusSummaryProvider{
    "scanStatusSummary", userHolderOverRepository<ScanStatusSummaryNotifier>()};
// Joins the user scope with its own reset action, which sets the id back to none.
const Provider<CurrentScanId> currentScanIdProvider{"currentScanId", [](ProviderContainer& c) {
                                                        return joinUserScope(
                                                            c, std::make_shared<CurrentScanId>(std::nullopt),
                                                            [](CurrentScanId& id) { id.set(std::nullopt); });
                                                    }};

}  // namespace stocura::results
