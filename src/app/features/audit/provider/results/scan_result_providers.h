#pragma once

#include <cstdint>
#include <optional>

#include "features/audit/provider/results/scan_details_notifier.h"
#include "features/audit/provider/results/scan_notifier.h"
#include "features/audit/provider/results/summary_notifier.h"
#include "state/provider.h"
#include "state/state_notifier.h"

namespace stocura::results {

// Scan creation (scan hand-off and scan page).
extern const Provider<ScanNotifier> scanProvider;
// The results page: scan details and export.
extern const Provider<ScanDetailsNotifier> scanDetailsProvider;
// The results page: the combined "matched" plus "missing" list.
extern const Provider<ScanDetailsNotifier> allStocksScanDetailsProvider;
// The result sheets: made when a sheet first reads it, gone (state and all)
// when the sheet lets go, so each sheet starts fresh.
extern const Provider<ScanDetailsNotifier> filteredScanDetailsProvider;
extern const Provider<GroupSummaryNotifier> groupSummaryProvider;
extern const Provider<LocationSummaryNotifier> locationSummaryProvider;
extern const Provider<ScanStatusSummaryNotifier> scanStatusSummaryProvider;

using CurrentScanId = ValueNotifier<std::optional<std::int64_t>>;
// The results page's fallback scan id; none from start, set to none by its reset.
extern const Provider<CurrentScanId> currentScanIdProvider;

}  // namespace stocura::results
