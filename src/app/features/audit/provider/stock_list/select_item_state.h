#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

#include "features/audit/data/models/stock_list/selectable_item.h"

namespace stocura {

// State of the tray selection prototype: the built-in trays, the ticked ids
// and the category chip.
struct SelectItemState {
    static inline const QString kAll = QStringLiteral("All");

    QList<SelectableItem> allItems;
    QSet<QString> selectedItemIds;
    QString selectedCategory = kAll;

    bool operator==(const SelectItemState&) const = default;

    // Fields left out keep their value.
    struct Changes {
        std::optional<QList<SelectableItem>> allItems = std::nullopt;
        std::optional<QString> selectedCategory = std::nullopt;
        std::optional<QSet<QString>> selectedItemIds = std::nullopt;
    };
    SelectItemState copyWith(Changes changes) const {
        SelectItemState next = *this;
        if (changes.allItems) next.allItems = std::move(*changes.allItems);
        if (changes.selectedCategory) next.selectedCategory = std::move(*changes.selectedCategory);
        if (changes.selectedItemIds) next.selectedItemIds = std::move(*changes.selectedItemIds);
        return next;
    }

    // The trays of the chosen category ("All": every tray), in list order.
    QList<SelectableItem> itemsForSelection() const;
    // The ticked trays, narrowed to the chosen category unless it is "All".
    QList<SelectableItem> selectedItemsForAudit() const;
    // 10 per ticked tray, across all categories.
    int totalExpectedStocks() const;
};

}  // namespace stocura
