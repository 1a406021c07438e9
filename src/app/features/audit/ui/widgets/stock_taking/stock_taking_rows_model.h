#pragma once

#include <QAbstractListModel>
#include <QString>

#include <optional>
#include <vector>

#include "features/audit/provider/stock_taking/day_groups.h"

namespace stocura::stock_taking {

// The list sheet's rows: each day's label followed by its stock takings, in
// the order of the day groups.
class StockTakingRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    struct Entry {
        QString dayLabel;  // the label row when no summary
        std::optional<StockTakingSummary> summary;
        bool firstOfList = false;
    };

    using QAbstractListModel::QAbstractListModel;

    void setGroups(const std::vector<DayGroup>& groups);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    const Entry& entry(int row) const { return entries_.at(std::size_t(row)); }
    const void* rowKey(int row) const { return &entries_.at(std::size_t(row)); }
    // The row of a stock taking, or -1.
    int rowOf(int stockTakingId) const;
    QStringList dayLabels() const;

private:
    std::vector<Entry> entries_;
};

}  // namespace stocura::stock_taking
