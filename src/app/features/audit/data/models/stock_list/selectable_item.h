#pragma once

#include <QString>

namespace stocura {

// One tray of the tray selection prototype; `id` is the unit of selection.
struct SelectableItem {
    QString id;
    QString name;
    QString code;
    QString category;  // "Necklace", "Hand Chain" or "Foot chain"
    int quantity = 0;  // expected number of pieces

    bool operator==(const SelectableItem&) const = default;
};

}  // namespace stocura
