/*
 * Defines the lcScanResults logging category and turns a captured exception into text through
 * describeException.
 */
#include "features/audit/provider/scan_results_log.h"

#include "async/detached.h"

Q_LOGGING_CATEGORY(lcScanResults, "stocura.results")

namespace stocura::results {

QString failureText(std::exception_ptr failure) { return describeException(failure); }

}  // namespace stocura::results
