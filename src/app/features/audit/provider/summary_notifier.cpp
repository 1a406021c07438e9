/*
 * Gives the summary screens the same failure text as the scan results.
 */
#include "features/audit/provider/summary_notifier.h"

#include "features/audit/provider/scan_results_log.h"

namespace stocura::results {

QString summaryFailureText(std::exception_ptr failure) { return failureText(failure); }

}  // namespace stocura::results
