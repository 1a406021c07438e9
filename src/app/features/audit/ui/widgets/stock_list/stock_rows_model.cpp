/*
 * Holds the rows for a list view and sends the narrowest notification for each value setRows
 * receives. A header-only change gets dataChanged over all rows; an appended tail gets inserts; a
 * same-size replacement gets per-row changes; dropped rows get per-row removes; anything else
 * resets. occurrence_, rebuilt through countFrom after every change, counts earlier rows with the
 * same stock id, and expanded_ is keyed by id and occurrence.
 */
#include "features/audit/ui/widgets/stock_list/stock_rows_model.h"

namespace stocura::stock_list {

// seen_ keeps per-id counts across calls, so counting from a later row continues them; only a full
// recount clears it. Ids 5, 7, 5 give 0, 0, 1, and a later appended 5 gets 2.
void StockRowsModel::countFrom(std::size_t first) {
    if (first == 0) seen_.clear();
    occurrence_.resize(rows_.size());
    for (std::size_t i = first; i < rows_.size(); ++i) occurrence_[i] = seen_[rows_[i].id]++;
}

void StockRowsModel::setRows(const StockRows& rows, const std::vector<StockHeader>& headers) {
    const bool headersChanged = headers != headers_;
    headers_ = headers;
    const std::size_t oldSize = rows_.size();
    if (rows == rows_) {
        if (headersChanged && oldSize > 0) emit dataChanged(index(0), index(static_cast<int>(oldSize) - 1));
        return;
    }
    // The insert path needs unchanged headers, because old rows would otherwise also need
    // repainting. With 20 old rows and 35 new ones, rows 20 to 34 are inserted.
    if (!headersChanged && oldSize > 0 && rows_.isPrefixOf(rows)) {
        beginInsertRows({}, static_cast<int>(oldSize), static_cast<int>(rows.size()) - 1);
        rows_ = rows;
        countFrom(oldSize);
        endInsertRows();
        return;
    }
    if (!headersChanged && rows.size() == oldSize && oldSize > 0) {
        // Rows replaced in place (a new image address).
        const StockRows old = rows_;
        rows_ = rows;
        countFrom(0);
        // Rows compare by the handle rowAt returns, the same one rowKey reads, so only replaced
        // records are reported.
        for (std::size_t i = 0; i < oldSize; ++i)
            if (old.rowAt(i) != rows.rowAt(i)) emit dataChanged(index(static_cast<int>(i)), index(static_cast<int>(i)));
        return;
    }
    if (!headersChanged && rows.size() < oldSize && oldSize > 0) {
        // Rows removed: the kept ones are the same records in the same order.
        std::size_t j = 0;
        std::vector<std::size_t> removed;
        for (std::size_t i = 0; i < oldSize; ++i) {
            if (j < rows.size() && rows.rowAt(j) == rows_.rowAt(i))
                ++j;
            else
                removed.push_back(i);
        }
        // When some new row found no match, the new value is not a subsequence of the old one, and
        // the code falls through to a reset.
        if (j == rows.size()) {
            // Removing from the back keeps the lower indices in removed valid. occurrence_ shrinks
            // with rows_ so their sizes agree inside each remove notification.
            for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
                const int row = static_cast<int>(*it);
                beginRemoveRows({}, row, row);
                rows_ = rows_.withoutRow(*it);
                occurrence_.erase(occurrence_.begin() + row);
                endRemoveRows();
            }
            rows_ = rows;
            // Occurrences after a removed duplicate shift down, so the count is redone over the
            // final rows.
            countFrom(0);
            return;
        }
    }
    beginResetModel();
    rows_ = rows;
    countFrom(0);
    endResetModel();
}

void StockRowsModel::setExpanded(int row, bool expanded) {
    // Out-of-range rows are ignored rather than recorded.
    if (row < 0 || row >= rowCount()) return;
    if (expanded)
        expanded_.insert(stateKey(row));
    else
        expanded_.remove(stateKey(row));
}

int StockRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant StockRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole) return stockAt(index.row()).coreData.code.value_or(QString());
    return {};
}

}  // namespace stocura::stock_list
