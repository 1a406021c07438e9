/*
 * Derives views of the selection state: the trays shown for the chosen category, the ticked trays
 * taken into an audit, and the expected stock total.
 */
#include "features/audit/provider/stock_list/select_item_state.h"

namespace stocura {

QList<SelectableItem> SelectItemState::itemsForSelection() const {
    if (selectedCategory == kAll) return allItems;
    QList<SelectableItem> out;
    for (const SelectableItem& item : allItems)
        if (item.category == selectedCategory) out.append(item);
    return out;
}

QList<SelectableItem> SelectItemState::selectedItemsForAudit() const {
    QList<SelectableItem> out;
    for (const SelectableItem& item : allItems) {
        if (!selectedItemIds.contains(item.id)) continue;
        if (selectedCategory != kAll && item.category != selectedCategory) continue;
        out.append(item);
    }
    return out;
}

int SelectItemState::totalExpectedStocks() const {
    int total = 0;
    // Adds a fixed 10 per ticked tray whatever the chip, so three ticked trays give 30 even when
    // only one of them is shown.
    for (const SelectableItem& item : allItems)
        if (selectedItemIds.contains(item.id)) total += 10;
    return total;
}

}  // namespace stocura
