#pragma once

#include <QWidget>

#include <functional>
#include <vector>

#include "core/widget/plain_text.h"
#include "features/audit/data/models/stock_list/stock_location.h"

#include <QCheckBox>

namespace stocura::stock_list {

// A checkbox row that toggles from a tap anywhere on the row.
class RowCheckBox : public QCheckBox {
    Q_OBJECT
public:
    // The name as written: a checkbox would take "&" as its shortcut mark.
    explicit RowCheckBox(const QString& name, QWidget* parent = nullptr) : QCheckBox(literalButtonText(name), parent) {}

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// A checkbox list of locations: "No locations" when empty; otherwise one row
// per location (checkbox and name, a divider below); a tap on the row or
// its checkbox calls onToggle with the location's id.
class LocationList : public QWidget {
    Q_OBJECT
public:
    LocationList(std::vector<StockLocation> locations, std::function<bool(int)> isSelected,
                 std::function<void(int)> onToggle, QWidget* parent = nullptr);

    QList<QCheckBox*> checkBoxes() const { return boxes_; }

private:
    QList<QCheckBox*> boxes_;
};

}  // namespace stocura::stock_list
