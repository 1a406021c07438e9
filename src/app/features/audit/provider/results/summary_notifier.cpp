/*
 * Defines summaryFailureText, which passes the failure unchanged to failureText.
 */
#include "features/audit/provider/results/summary_notifier.h"

#include "features/audit/provider/results/scan_results_log.h"

namespace stocura::results {

QString summaryFailureText(std::exception_ptr failure) { return failureText(failure); }

}  // namespace stocura::results
