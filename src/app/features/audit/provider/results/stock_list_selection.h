#pragma once

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include "state/provider.h"

namespace stocura::results {

// What the results page asks of the stock list it hands the user back to:
// put the audit's filters and keyword back on that stock taking's list
// holder. Stands for the stock lists' holder family until that is wired in;
// by default it does nothing.
class StockListSelection {
public:
    virtual ~StockListSelection() = default;
    virtual QCoro::Task<> applyFilters(QList<int> groupIds, QList<int> locationIds);
    virtual QCoro::Task<> search(QString keyword);
};

// One per stock-taking id.
extern const ProviderFamily<StockListSelection, int> stockListSelectionProvider;

}  // namespace stocura::results
