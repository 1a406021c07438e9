/*
 * Builds the home repository over the shared ApiService and the home notifier over that
 * repository, passing the notifier through joinUserScope before it is handed out.
 */
#include "features/home/provider/home_providers.h"

#include "core/service/http_client/http_client_provider.h"
#include "core/session/user_scope.h"

namespace stocura {

namespace {
// Internal to this file; code elsewhere reaches the repository only through the notifier from
// homeProvider.
const Provider<home::HomeRepository> homeRepositoryProvider{
    "homeRepository",
    [](ProviderContainer& c) { return std::make_shared<home::HomeRepository>(c.read(apiServiceProvider)); }};
}  // namespace

const Provider<HomeNotifier> homeProvider{"home", [](ProviderContainer& c) {
                                              return joinUserScope(
                                                  c, std::make_shared<HomeNotifier>(c.read(homeRepositoryProvider)));
                                          }};

}  // namespace stocura
