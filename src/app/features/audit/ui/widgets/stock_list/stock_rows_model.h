#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QSet>

#include <utility>
#include <vector>

#include "features/audit/data/models/results/stock_header.h"
#include "features/audit/data/models/stock_list/stock_rows.h"

namespace stocura::stock_list {

// The rows of a stock list for a view. A new value that extends the shown
// rows inserts only the new ones; one that drops rows removes only those;
// one that replaces rows in place reports them changed; anything else
// resets. Which cards are open is kept by stock id (the n-th row of an id
// keeps its own state when ids repeat), so it survives paging and scrolling.
class StockRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setRows(const StockRows& rows, const std::vector<StockHeader>& headers);
    const StockRows& rows() const { return rows_; }
    const std::vector<StockHeader>& headers() const { return headers_; }

    const StockItem& stockAt(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    // The row's record; stays the same object while the row is not replaced.
    const void* rowKey(int row) const { return rows_.rowAt(static_cast<std::size_t>(row)).get(); }

    bool isExpanded(int row) const { return expanded_.contains(stateKey(row)); }
    void setExpanded(int row, bool expanded);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    using StateKey = std::pair<int, int>;  // stock id, occurrence of that id
    StateKey stateKey(int row) const { return {stockAt(row).id, occurrence_[static_cast<std::size_t>(row)]}; }
    void countFrom(std::size_t first);

    StockRows rows_;
    std::vector<StockHeader> headers_;
    std::vector<int> occurrence_;
    QHash<int, int> seen_;
    QSet<StateKey> expanded_;
};

}  // namespace stocura::stock_list
