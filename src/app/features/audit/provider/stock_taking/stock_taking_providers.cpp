/*
 * Defines the providers for the stock-taking feature. The repository is built over the shared API
 * service, and the import and list notifiers are both built over that repository. The three
 * column-mapping holders are built directly.
 */
#include "features/audit/provider/stock_taking/stock_taking_providers.h"

#include "core/service/http_client/http_client_provider.h"
#include "core/session/user_scope.h"

namespace stocura::stock_taking {

const Provider<StockTakingRepository> stockTakingRepoProvider{
    "stockTakingRepo",
    [](ProviderContainer& c) { return std::make_shared<StockTakingRepository>(c.read(apiServiceProvider)); }};

const Provider<StockTakingNotifier> stockTakingProvider{
    "stockTaking", [](ProviderContainer& c) {
        // The import notifier is passed through joinUserScope with the container before it is
        // handed out.
        return joinUserScope(c, std::make_shared<StockTakingNotifier>(c.read(stockTakingRepoProvider)));
    }};

// AutoDispose lifetime: once no screen holds it, the next read constructs a new notifier, whose
// constructor starts a fresh load.
const Provider<StockTakingListNotifier> stockTakingListNotifierProvider{
    "stockTakingListNotifier",
    [](ProviderContainer& c) { return std::make_shared<StockTakingListNotifier>(c.read(stockTakingRepoProvider)); },
    Lifetime::AutoDispose};

const Provider<AssignFieldsNotifier> assignFieldsProvider{
    "assignFields", [](ProviderContainer&) { return std::make_shared<AssignFieldsNotifier>(); }};

const Provider<PreviewStockNotifier> previewStockProvider{
    "previewStock", [](ProviderContainer&) { return std::make_shared<PreviewStockNotifier>(); }};

const Provider<MappingNotifier> mappingProvider{
    "mapping", [](ProviderContainer& c) {
        // The lambda keeps a raw pointer to the container and reads the API service each time it
        // is called, so the container must outlive the MappingNotifier.
        ProviderContainer* container = &c;
        return std::make_shared<MappingNotifier>([container] { return container->read(apiServiceProvider); });
    }};

}  // namespace stocura::stock_taking
