/*
 * Flattens day groups into one row list. Each group gives a label row, then one row per summary,
 * and only the very first label is marked firstOfList. For example, groups A{s1,s2} and B{s3} make
 * five rows: A(first), s1, s2, B, s3.
 */
#include "features/audit/ui/widgets/stock_taking/stock_taking_rows_model.h"

namespace stocura::stock_taking {

void StockTakingRowsModel::setGroups(const std::vector<DayGroup>& groups) {
    beginResetModel();
    entries_.clear();
    for (const DayGroup& group : groups) {
        // entries_ is empty only before the first label is pushed, so this is true just once.
        entries_.push_back(Entry{group.label, std::nullopt, entries_.empty()});
        for (const StockTakingSummary& s : group.summaries) entries_.push_back(Entry{group.label, s, false});
    }
    endResetModel();
}

int StockTakingRowsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(entries_.size());
}

QVariant StockTakingRowsModel::data(const QModelIndex& index, int role) const {
    // Only the display role answers, with the code for stock takings and the label for day rows.
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::DisplayRole) return {};
    const Entry& e = entry(index.row());
    return e.summary ? e.summary->code : e.dayLabel;
}

// A linear scan; the first matching row wins and -1 means not listed.
int StockTakingRowsModel::rowOf(int stockTakingId) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].summary && entries_[i].summary->id == stockTakingId) return int(i);
    return -1;
}

QStringList StockTakingRowsModel::dayLabels() const {
    QStringList out;
    for (const Entry& e : entries_)
        if (!e.summary) out << e.dayLabel;
    return out;
}

}  // namespace stocura::stock_taking
