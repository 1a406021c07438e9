#pragma once

#include <QAbstractListModel>
#include <QList>

#include <vector>

#include "features/audit/data/models/results/result_stock_item.h"

namespace stocura::results {

// The rows of a result card list: the items shown, in order, and whether
// each card is open. The open state lives here, not in the card, because a
// card is built only while it is in view.
class ResultRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const StockItem& item(int row) const { return items_.at(row); }
    bool isExpanded(int row) const { return expanded_.at(static_cast<std::size_t>(row)) != 0; }
    void setExpanded(int row, bool expanded) { expanded_.at(static_cast<std::size_t>(row)) = expanded ? 1 : 0; }

    void append(QList<StockItem> items);
    void clear();

private:
    QList<StockItem> items_;
    std::vector<char> expanded_;
};

}  // namespace stocura::results
