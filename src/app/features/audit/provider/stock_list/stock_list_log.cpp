/*
 * Defines the lcStockList logging category, under the name stocura.stock_list.
 */
#include "features/audit/provider/stock_list/stock_list_log.h"

Q_LOGGING_CATEGORY(lcStockList, "stocura.stock_list")
