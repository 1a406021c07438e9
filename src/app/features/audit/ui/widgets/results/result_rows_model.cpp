/*
 * Holds the result items and a matching per-row open flag behind a flat list model; append adds
 * rows at the end with insert notifications, and clear resets both lists at once.
 */
#include "features/audit/ui/widgets/results/result_rows_model.h"

namespace stocura::results {

int ResultRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant ResultRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= items_.size() || role != Qt::DisplayRole) return {};
    return items_.at(index.row()).coreData.code;
}

void ResultRowsModel::append(QList<StockItem> items) {
    if (items.isEmpty()) return;
    const int first = static_cast<int>(items_.size());
    beginInsertRows({}, first, first + static_cast<int>(items.size()) - 1);
    items_.append(std::move(items));
    // New rows get a zero flag, so each starts closed and both containers keep the same length.
    expanded_.resize(static_cast<std::size_t>(items_.size()), 0);
    endInsertRows();
}

void ResultRowsModel::clear() {
    beginResetModel();
    items_.clear();
    expanded_.clear();
    endResetModel();
}

}  // namespace stocura::results
