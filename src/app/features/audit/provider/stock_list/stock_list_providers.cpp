/*
 * Registers the stock-list repository and three provider families keyed by the stock-taking id
 * with the provider container. Each family builds its holder from the single repository that
 * stockRepositoryProvider hands out. Only the list and filter families are joined to the user
 * scope.
 */
#include "features/audit/provider/stock_list/stock_list_providers.h"

#include "core/service/http_client/http_client_provider.h"
#include "core/session/user_scope.h"

namespace stocura::stock_list {

const Provider<StockRepository> stockRepositoryProvider{
    "stockRepository",
    [](ProviderContainer& c) { return std::make_shared<StockRepository>(c.read(apiServiceProvider)); }};

const ProviderFamily<StockListNotifier, int> stockListProvider{
    "stockList", [](ProviderContainer& c, const int& id) {
        // Joined to the user scope with no callback, unlike the filter family below.
        return joinUserScope(c, std::make_shared<StockListNotifier>(c.read(stockRepositoryProvider), id));
    }};

const ProviderFamily<StockFiltersNotifier, int> stockFiltersProvider{
    "stockFilters", [](ProviderContainer& c, const int& id) {
        // The callback runs resetToInitial on this filter holder; when it runs is decided by
        // joinUserScope.
        return joinUserScope(c, std::make_shared<StockFiltersNotifier>(c.read(stockRepositoryProvider), id),
                             [](StockFiltersNotifier& filters) { filters.resetToInitial(); });
    }};

const ProviderFamily<StockSearchNotifier, int> stockSearchProvider{"stockSearch",
                                                                   [](ProviderContainer& c, const int& id) {
                                                                       // Not passed to joinUserScope, so no user-scope
                                                                       // callback reaches the search holder.
                                                                       return std::make_shared<StockSearchNotifier>(
                                                                           c.read(stockRepositoryProvider), id);
                                                                   },
                                                                   Lifetime::AutoDispose};

}  // namespace stocura::stock_list
