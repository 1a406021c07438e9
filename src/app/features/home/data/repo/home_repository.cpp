/*
 * Asks ApiService for the home envelope and returns its data; a failed request's exception reaches
 * the awaiting caller.
 */
#include "features/home/data/repo/home_repository.h"

namespace stocura::home {

HomeRepository::HomeRepository(std::shared_ptr<ApiService> api) : api_(std::move(api)) {}

QCoro::Task<std::optional<HomeData>> HomeRepository::fetchHome() {
    const auto api = api_;
    auto reply = co_await api->getHomeData<HomeData>();
    co_return std::move(reply.data);
}

}  // namespace stocura::home
