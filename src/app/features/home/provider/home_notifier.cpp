/*
 * Moves HomeState through a load: it marks the load as first or later, awaits the repository, then
 * publishes either the error text or the new data.
 */
#include "features/home/provider/home_notifier.h"

#include "async/attempt.h"
#include "async/detached.h"

namespace stocura {

HomeNotifier::HomeNotifier(std::shared_ptr<home::HomeRepository> repository)
    : StateNotifier<HomeState>(HomeState{}), repository_(std::move(repository)) {}

QCoro::Task<> HomeNotifier::load(bool silent) {
    // The watch, the repository copy and the reset count are taken before the suspension, so a
    // notifier destroyed or reset meanwhile is noticed afterwards and the reply is dropped.
    const auto alive = alive_.watch();
    const auto repository = repository_;
    const std::uint64_t resetsAtStart = resets_;
    // A silent load, or any load once data exists or a load has succeeded, shows as refreshing;
    // only a visible first load sets `loading`.
    if (state().hasLoaded || state().data || silent)
        setState(state().copyWith({.refreshing = true}));
    else
        setState(state().copyWith({.loading = true, .refreshing = false}));

    auto [data, failure] = co_await attempt(repository->fetchHome());
    if (alive.expired() || resets_ != resetsAtStart) co_return;
    if (failure) {
        setState(state().copyWith({.loading = false, .refreshing = false, .error = describeException(failure)}));
        co_return;
    }
    const bool hasStockTaking = data && data->lastStockTaking;
    HomeState::Changes changes{.loading = false, .refreshing = false, .hasLoaded = true};
    // Without a last stock taking the dashboard is switched off; otherwise the flag stays as the
    // user left it.
    if (!hasStockTaking) changes.showDashboard = false;
    changes.data = std::move(data);
    setState(state().copyWith(std::move(changes)));
}

void HomeNotifier::setShowDashboard(bool show) {
    if (show == state().showDashboard) return;
    setState(state().copyWith({.showDashboard = show}));
}

void HomeNotifier::reset() {
    ++resets_;
    setState(HomeState{});
}

}  // namespace stocura
