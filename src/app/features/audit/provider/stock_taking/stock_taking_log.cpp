/*
 * Defines the logging category that stock-taking code writes under.
 */
#include "features/audit/provider/stock_taking/stock_taking_log.h"

Q_LOGGING_CATEGORY(lcStockTaking, "stocura.stock_taking")
