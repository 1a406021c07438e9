/*
 * Resets the status, location and group summaries, then both detail lists, then clears the current
 * scan id. filteredScanDetailsProvider and scanProvider are not touched.
 */
#include "features/audit/provider/results/scan_results_reset.h"

#include "features/audit/provider/results/scan_result_providers.h"

namespace stocura::results {

void resetScanResults(ProviderContainer& container) {
    container.read(scanStatusSummaryProvider)->reset();
    container.read(locationSummaryProvider)->reset();
    container.read(groupSummaryProvider)->reset();
    container.read(scanDetailsProvider)->reset();
    container.read(allStocksScanDetailsProvider)->reset();
    container.read(currentScanIdProvider)->set(std::nullopt);
}

}  // namespace stocura::results
