/*
 * Defines the results log category and turns a failure into its text through Utils::extractErrMsg.
 */
#include "features/audit/provider/results/scan_results_log.h"

#include "core/utils/error_extraction.h"

Q_LOGGING_CATEGORY(lcScanResults, "stocura.results")

namespace stocura::results {

QString failureText(std::exception_ptr failure) { return Utils::extractErrMsg(failure); }

}  // namespace stocura::results
