#pragma once

#include <QStringList>

#include "features/audit/provider/stock_list/select_item_state.h"
#include "state/provider.h"
#include "state/state_notifier.h"

namespace stocura {

// Holder of the tray selection prototype over seven built-in trays; nothing
// is loaded from or sent to the service.
class SelectItemNotifier : public StateNotifier<SelectItemState> {
public:
    // The chips of both pages, always in this order.
    static const QStringList kCategories;

    SelectItemNotifier();

    // Ticks the tray, or unticks it when it is ticked.
    void toggleItem(const QString& id);
    // Ticks every tray of the chosen category, or unticks them all when all
    // are ticked; ticks in other categories stay.
    void toggleSelectAll();
    // The selection is kept.
    void changeCategory(const QString& category);

private:
    void loadItems();
};

// Kept for the run: the selection survives leaving and reopening the pages.
extern const Provider<SelectItemNotifier> selectItemProvider;

}  // namespace stocura
