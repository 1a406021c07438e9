/*
 * Keeps a tray-selection prototype. The constructor fills the state with seven built-in trays, and
 * every edit publishes a new state built with copyWith. The selection is a set of tray ids
 * independent of the category chip, so changing category never drops ticks.
 */
#include "features/audit/provider/stock_list/select_item_notifier.h"

namespace stocura {

// The first chip is the state's kAll value, which itemsForSelection treats as no narrowing.
const QStringList SelectItemNotifier::kCategories = {SelectItemState::kAll, QStringLiteral("Necklace"),
                                                     QStringLiteral("Hand Chain"), QStringLiteral("Foot chain")};

const Provider<SelectItemNotifier> selectItemProvider{
    "selectItem", [](ProviderContainer&) { return std::make_shared<SelectItemNotifier>(); }};

SelectItemNotifier::SelectItemNotifier() : StateNotifier(SelectItemState{}) { loadItems(); }

void SelectItemNotifier::loadItems() {
    const QString code = QStringLiteral("HC09S");
    const auto tray = [&](const char* id, const char* name, const char* category) {
        // Every tray gets the same code HC09S and a count of 10.
        return SelectableItem{QString::fromUtf8(id), QString::fromUtf8(name), code, QString::fromUtf8(category), 10};
    };
    setState(state().copyWith({.allItems = QList<SelectableItem>{
                                   tray("1", "နားကပ်", "Necklace"),
                                   tray("2", "စိန် ဆွဲကြိုး", "Necklace"),
                                   tray("3", "စိန်နားကပ်", "Necklace"),
                                   tray("4", "လက်စွပ်", "Hand Chain"),
                                   tray("5", "လက်ကောက်", "Hand Chain"),
                                   tray("6", "Foot ချိန်း", "Foot chain"),
                                   tray("7", "ပုံ့ ဆန်းလက်ကောက်", "Hand Chain"),
                               }}));
}

void SelectItemNotifier::toggleItem(const QString& id) {
    QSet<QString> ids = state().selectedItemIds;
    // remove reports whether the id was present, so one lookup decides between unticking and
    // ticking.
    if (!ids.remove(id)) ids.insert(id);
    setState(state().copyWith({.selectedItemIds = ids}));
}

void SelectItemNotifier::toggleSelectAll() {
    QSet<QString> visible;
    for (const SelectableItem& item : state().itemsForSelection()) visible.insert(item.id);
    QSet<QString> ids = state().selectedItemIds;
    // contains asks whether every visible id is ticked. For a category with no trays the empty set
    // is always contained, so subtracting it changes nothing.
    if (ids.contains(visible))
        ids.subtract(visible);
    else
        ids.unite(visible);
    setState(state().copyWith({.selectedItemIds = ids}));
}

void SelectItemNotifier::changeCategory(const QString& category) {
    setState(state().copyWith({.selectedCategory = category}));
}

}  // namespace stocura
