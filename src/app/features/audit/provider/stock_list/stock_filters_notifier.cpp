/*
 * Loads one stock taking's filter options with two sequential requests, groups then locations, and
 * holds the group and location selection beside them. After each await, a load ends without
 * touching state if the notifier is gone (alive token) or a newer load or reset has opened another
 * request generation. Selection edits copy the state, change one field and publish the copy.
 */
#include "features/audit/provider/stock_list/stock_filters_notifier.h"

#include <QSet>

#include "async/attempt.h"
#include "core/utils/error_extraction.h"
#include "features/audit/provider/stock_list/stock_list_log.h"

namespace stocura::stock_list {

StockFiltersNotifier::StockFiltersNotifier(std::shared_ptr<StockRepository> repository, int stockTakingId)
    : StateNotifier<FilterState>(FilterState{}), repository_(std::move(repository)), stockTakingId_(stockTakingId) {}

QCoro::Task<> StockFiltersNotifier::ensureLoaded() {
    // requested_ is set before the first await, so a call made while the load runs returns at once
    // instead of starting another.
    if (requested_) co_return;
    requested_ = true;
    const auto alive = alive_.watch();
    const auto repository = repository_;
    const auto generation = generation_.next();
    FilterState start = state();
    start.loading = true;
    setState(std::move(start));

    // alive is tested first, so the generation of a destroyed notifier is never read.
    const auto stale = [&] { return alive.expired() || !generation_.isCurrent(generation); };
    auto groupsRequest = repository->fetchGroups(stockTakingId_);
    auto [groups, groupsFailure] = co_await attempt(std::move(groupsRequest));
    if (stale()) co_return;
    std::exception_ptr failure = groupsFailure;
    std::optional<std::vector<StockLocation>> locations;
    // Locations are only requested when groups succeeded; a groups failure skips the second
    // request.
    if (!failure) {
        auto locationsRequest = repository->fetchLocations(stockTakingId_);
        auto [got, locationsFailure] = co_await attempt(std::move(locationsRequest));
        if (stale()) co_return;
        failure = locationsFailure;
        locations = std::move(got);
    }
    FilterState next = state();
    next.loading = false;
    if (failure) {
        qCWarning(lcStockList).noquote() << "Failed to load filters: " + Utils::extractErrMsg(failure);
    } else {
        next.groups = std::move(*groups);
        next.locations = std::move(*locations);
    }
    setState(std::move(next));
}

QCoro::Task<> StockFiltersNotifier::reload() {
    // The generation is not advanced here: the next() inside ensureLoaded makes any earlier load
    // stale.
    requested_ = false;
    co_await ensureLoaded();
}

void StockFiltersNotifier::toggleGroup(int groupId) {
    FilterState next = state();
    next.selectedGroupIds = next.selectedGroupIds.toggled(groupId);
    setState(std::move(next));
}

void StockFiltersNotifier::setLocations(const OrderedIdSet& locationIds) {
    QSet<int> loaded;
    // Only ids among the loaded locations survive; before the options arrive, every id is dropped.
    for (const StockLocation& l : state().locations) loaded.insert(l.id);
    QList<int> kept;
    for (int id : locationIds)
        if (loaded.contains(id)) kept.append(id);
    FilterState next = state();
    next.selectedLocationIds = OrderedIdSet(kept);
    setState(std::move(next));
}

void StockFiltersNotifier::clearGroups() {
    FilterState next = state();
    next.selectedGroupIds = {};
    setState(std::move(next));
}

void StockFiltersNotifier::clearLocations() {
    FilterState next = state();
    next.selectedLocationIds = {};
    setState(std::move(next));
}

void StockFiltersNotifier::resetToInitial() {
    // Advancing the generation makes a load already in flight stale.
    generation_.next();
    requested_ = false;
    setState(FilterState{});
}

void StockFiltersNotifier::reset() {
    FilterState next = state();
    next.selectedGroupIds = {};
    next.selectedLocationIds = {};
    setState(std::move(next));
}

}  // namespace stocura::stock_list
