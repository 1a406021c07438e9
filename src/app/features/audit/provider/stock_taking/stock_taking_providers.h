#pragma once

#include "features/audit/data/repo/stock_taking/stock_taking_repository.h"
#include "features/audit/provider/stock_taking/assign_fields_notifier.h"
#include "features/audit/provider/stock_taking/mapping_notifier.h"
#include "features/audit/provider/stock_taking/preview_stock_notifier.h"
#include "features/audit/provider/stock_taking/stock_taking_list_notifier.h"
#include "features/audit/provider/stock_taking/stock_taking_notifier.h"
#include "state/provider.h"

namespace stocura::stock_taking {

// The stock-taking repository over the shared ApiService; kept for the run.
extern const Provider<StockTakingRepository> stockTakingRepoProvider;
// The import holder; kept for the run, back to "nothing imported" at sign-out.
extern const Provider<StockTakingNotifier> stockTakingProvider;
// The list of stock takings while a screen holds it; the next read after
// that makes a new holder, which loads again.
extern const Provider<StockTakingListNotifier> stockTakingListNotifierProvider;
// The column-mapping holders: kept for the run and never reset, not even at
// sign-out, so a mapping carries over to the next import.
extern const Provider<AssignFieldsNotifier> assignFieldsProvider;
extern const Provider<PreviewStockNotifier> previewStockProvider;
extern const Provider<MappingNotifier> mappingProvider;

}  // namespace stocura::stock_taking
