#pragma once

#include "features/audit/data/repo/stock_list/stock_repository.h"
#include "features/audit/provider/stock_list/stock_filters_notifier.h"
#include "features/audit/provider/stock_list/stock_list_notifier.h"
#include "features/audit/provider/stock_list/stock_search_notifier.h"
#include "state/provider.h"

namespace stocura::stock_list {

// The stock lists' repository over the shared ApiService; kept for the run.
extern const Provider<StockRepository> stockRepositoryProvider;
// One list holder per stock-taking id, kept for the run; a new holder starts
// loading page 1 at once.
extern const ProviderFamily<StockListNotifier, int> stockListProvider;
// One filter holder per stock-taking id, kept for the run.
extern const ProviderFamily<StockFiltersNotifier, int> stockFiltersProvider;
// One search holder per stock-taking id while a screen holds it; the next
// read after that starts fresh.
extern const ProviderFamily<StockSearchNotifier, int> stockSearchProvider;

}  // namespace stocura::stock_list
