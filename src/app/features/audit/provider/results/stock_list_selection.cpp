/*
 * Gives StockListSelection defaults that finish at once without doing anything, and registers a
 * family that builds a fresh default instance for each int key, ignoring the key.
 */
#include "features/audit/provider/results/stock_list_selection.h"

namespace stocura::results {

QCoro::Task<> StockListSelection::applyFilters(QList<int>, QList<int>) { co_return; }
QCoro::Task<> StockListSelection::search(QString) { co_return; }

const ProviderFamily<StockListSelection, int> stockListSelectionProvider{
    "stockListSelection", [](ProviderContainer&, const int&) { return std::make_shared<StockListSelection>(); }};

}  // namespace stocura::results
