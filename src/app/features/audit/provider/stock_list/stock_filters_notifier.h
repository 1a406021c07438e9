#pragma once

#include <qcoro/qcorotask.h>
#include <memory>

#include "async/alive_token.h"
#include "features/audit/data/repo/stock_list/stock_repository.h"
#include "features/audit/provider/results/request_generation.h"
#include "features/audit/provider/stock_list/filter_state.h"
#include "state/state_notifier.h"

namespace stocura::stock_list {

// Filter options (groups, then locations, from the service) and the
// selection of one stock taking. A failed options load keeps the previous
// options and only writes a diagnostic line. Each load opens a request
// generation: the replies of an older load change nothing.
class StockFiltersNotifier : public StateNotifier<FilterState> {
public:
    StockFiltersNotifier(std::shared_ptr<StockRepository> repository, int stockTakingId);

    // Loads the options once (later calls end at once, even while that load runs).
    QCoro::Task<> ensureLoaded();
    // Forgets that the options were requested, then ensureLoaded.
    QCoro::Task<> reload();
    void toggleGroup(int groupId);
    // Keeps, in the given order, the ids that belong to loaded locations.
    void setLocations(const OrderedIdSet& locationIds);
    void clearGroups();
    void clearLocations();
    // Clears the selection; the options stay.
    void reset();
    // Back to the initial state, options forgotten (sign-out): a load still
    // on its way changes nothing, and the next ensureLoaded loads again.
    void resetToInitial();
    bool hasAnySelection() const { return state().hasAnySelection(); }

private:
    std::shared_ptr<StockRepository> repository_;
    int stockTakingId_;
    bool requested_ = false;
    results::RequestGeneration generation_;
    AliveToken alive_;
};

}  // namespace stocura::stock_list
