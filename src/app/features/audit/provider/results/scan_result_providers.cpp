#include "features/audit/provider/results/scan_result_providers.h"

namespace stocura::results {

namespace {
template <class Holder>
typename Provider<Holder>::Factory holderOverRepository() {
    return [](ProviderContainer& c) { return std::make_shared<Holder>(c.read(scanRepositoryProvider)); };
}
}  // namespace

const Provider<ScanNotifier> scanProvider{"scan", holderOverRepository<ScanNotifier>()};
const Provider<ScanDetailsNotifier> scanDetailsProvider{"scanDetails", holderOverRepository<ScanDetailsNotifier>()};
const Provider<ScanDetailsNotifier> allStocksScanDetailsProvider{"allStocksScanDetails",
                                                                 holderOverRepository<ScanDetailsNotifier>()};
const Provider<ScanDetailsNotifier> filteredScanDetailsProvider{
    "filteredScanDetails", holderOverRepository<ScanDetailsNotifier>(), Lifetime::AutoDispose};
const Provider<GroupSummaryNotifier> groupSummaryProvider{"groupSummary", holderOverRepository<GroupSummaryNotifier>()};
const Provider<LocationSummaryNotifier> locationSummaryProvider{"locationSummary",
                                                                holderOverRepository<LocationSummaryNotifier>()};
const Provider<ScanStatusSummaryNotifier> scanStatusSummaryProvider{
    "scanStatusSummary", holderOverRepository<ScanStatusSummaryNotifier>()};
const Provider<CurrentScanId> currentScanIdProvider{
    "currentScanId", [](ProviderContainer&) { return std::make_shared<CurrentScanId>(std::nullopt); }};

}  // namespace stocura::results
