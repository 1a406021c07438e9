#pragma once

#include <QString>

#include <qcoro/qcorotask.h>
#include <memory>

#include "async/alive_token.h"
#include "features/audit/data/repo/stock_list/stock_repository.h"
#include "features/audit/provider/results/request_generation.h"
#include "features/audit/provider/stock_list/stock_search_state.h"
#include "state/state_notifier.h"

namespace stocura::stock_list {

// A keyword search over the whole stock list of one stock taking (no group
// or location filter), paged like the list. Every search and clear opens a
// request generation: only the newest search's replies change the state, and
// replies that arrive after the holder went leave no trace.
class StockSearchNotifier : public StateNotifier<StockSearchState> {
public:
    StockSearchNotifier(std::shared_ptr<StockRepository> repository, int stockTakingId);

    // Searches the trimmed query; a blank one clears.
    QCoro::Task<> search(QString query);
    QCoro::Task<> loadNext();
    void clear();

private:
    std::shared_ptr<StockRepository> repository_;
    int stockTakingId_;
    results::RequestGeneration generation_;
    AliveToken alive_;
};

}  // namespace stocura::stock_list
