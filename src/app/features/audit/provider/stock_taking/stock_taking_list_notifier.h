#pragma once

#include <qcoro/qcorotask.h>
#include <memory>
#include <vector>

#include "async/alive_token.h"
#include "features/audit/data/repo/stock_taking/stock_taking_repository.h"
#include "state/async_value.h"
#include "state/state_notifier.h"

namespace stocura::stock_taking {

// Loading, the organisation's stock takings in the service's order, or the
// failure of the last load.
using StockTakingListState = AsyncValue<std::vector<StockTakingSummary>>;

// The list of earlier stock takings. It starts loading when created; the last
// load or deletion to finish decides the state.
class StockTakingListNotifier : public StateNotifier<StockTakingListState> {
public:
    explicit StockTakingListNotifier(std::shared_ptr<StockTakingRepository> repository);

    // Deletes, then reloads (and completes after that load) or, without
    // `reload`, publishes an empty list. A failed deletion publishes its
    // error and fails with it; a failed reload only shows as the error state.
    QCoro::Task<> deleteStockTaking(int id, bool reload);
    QCoro::Task<> loadList();

    const std::vector<StockTakingSummary>& listOrEmpty() const;

private:
    std::shared_ptr<StockTakingRepository> repository_;
    AliveToken alive_;
};

}  // namespace stocura::stock_taking
