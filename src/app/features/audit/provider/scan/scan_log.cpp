/*
 * Defines the lcScan logging category, under the name stocura.scan.
 */
#include "features/audit/provider/scan/scan_log.h"

Q_LOGGING_CATEGORY(lcScan, "stocura.scan")
