#pragma once

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>
#include <memory>

#include "async/alive_token.h"
#include "features/audit/data/repo/stock_list/stock_repository.h"
#include "features/audit/provider/results/request_generation.h"
#include "features/audit/provider/stock_list/stock_list_state.h"
#include "state/state_notifier.h"

namespace stocura::stock_list {

// The paged stock list of one stock taking. Loads record their failures in
// the state and never raise; deleteOne raises.
//
// Newest wins: every first-page load opens a request generation, and a
// reply of an older one (a first page, or a further page asked before it)
// leaves the state untouched; a further page is also dropped when the list
// it was asked for was replaced meanwhile.
class StockListNotifier : public StateNotifier<StockListState> {
public:
    // Starts loading page 1 at once (not awaited).
    StockListNotifier(std::shared_ptr<StockRepository> repository, int stockTakingId);

    int stockTakingId() const { return stockTakingId_; }

    QCoro::Task<> loadInitial(bool showLoading = true);
    QCoro::Task<> refresh() { return loadInitial(true); }
    QCoro::Task<> loadNext();
    // Keyword stored as given; fetchStocks sends it only when not empty.
    QCoro::Task<> search(QString keyword);
    QCoro::Task<> clearSearch();
    // Each list stored as an ordered set (first occurrence wins).
    QCoro::Task<> applyFilters(QList<int> groupIds, QList<int> locationIds);
    QCoro::Task<> resetFilters();
    // Removes the stock on the service, then every row with that id. A reply
    // whose status is not "success" is a failure (ApiException with the
    // reply's message and code). Failures are stored and raised.
    QCoro::Task<> deleteOne(int stockId);
    // Puts the address into the image of every row with that id; sends nothing.
    void updateStockImage(int stockId, const QString& imageUrl);
    // Back to the initial state (sign-out); replies of loads started before
    // it change nothing. The page's first frame loads again.
    void reset();

private:
    // Ends a load with its failure's text and code.
    void fail(std::exception_ptr failure);

    std::shared_ptr<StockRepository> repository_;
    int stockTakingId_;
    results::RequestGeneration generation_;
    AliveToken alive_;
};

}  // namespace stocura::stock_list
