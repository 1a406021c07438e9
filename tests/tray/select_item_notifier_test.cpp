// The tray selection holder as one table: from a selection and a category,
// one operation, then what the pages derive from the state.
#include <gtest/gtest.h>

#include <QStringList>

#include "features/audit/provider/stock_list/select_item_notifier.h"
#include "support/qt_printers.h"

namespace stocura {
namespace {

// Keeps the holder's own order, so the visible and audit lists are compared as the holder returns
// them.
QStringList idsOf(const QList<SelectableItem>& items) {
    QStringList ids;
    for (const SelectableItem& item : items) ids.append(item.id);
    return ids;
}

// selectedItemIds is a set with no defined order, so it is sorted before it is compared with the
// table's ascending lists.
QStringList sorted(const QSet<QString>& set) {
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

// One row of the table: the trays ticked and the category set before `op`, then the selection,
// visible trays, audit trays and total expected stocks that must follow.
struct TrayCase {
    const char* label;
    QStringList ticked;  // toggled one by one, from nothing, under "All"
    QString category;
    std::function<void(SelectItemNotifier&)> op;
    QStringList selectedAfter;
    QStringList visible;
    QStringList forAudit;
    int total;
};
// Lets gtest name a failing case by its label instead of printing the whole struct.
void PrintTo(const TrayCase& c, std::ostream* os) { *os << c.label; }

// These texts must match SelectItemNotifier::kCategories exactly, as the last test checks,
// including the lower-case "chain" of the foot category.
const QString kAll = QStringLiteral("All");
const QString kNecklace = QStringLiteral("Necklace");
const QString kHand = QStringLiteral("Hand Chain");
const QString kFoot = QStringLiteral("Foot chain");

// The operation for cases that check only what ticking and changing the category leave behind.
void none(SelectItemNotifier&) {}

class TrayHolder : public ::testing::TestWithParam<TrayCase> {};

// The order matters: ticks under the default All category come first, then the category change,
// then the operation under test.
TEST_P(TrayHolder, Transition) {
    const TrayCase& c = GetParam();
    SelectItemNotifier holder;
    for (const QString& id : c.ticked) holder.toggleItem(id);
    holder.changeCategory(c.category);
    c.op(holder);
    const SelectItemState& s = holder.state();
    EXPECT_EQ(sorted(s.selectedItemIds), c.selectedAfter);
    EXPECT_EQ(idsOf(s.itemsForSelection()), c.visible);
    EXPECT_EQ(idsOf(s.selectedItemsForAudit()), c.forAudit);
    EXPECT_EQ(s.totalExpectedStocks(), c.total);
}

// By this table, trays 1 to 3 are necklaces, trays 4, 5 and 7 are hand chains, and tray 6 is a
// foot chain. The total counts every selected tray whatever the category, while the audit list
// keeps only the visible ones. For example, trays 1, 2 and 3 ticked under Hand Chain give no audit
// rows but a total of 3 × 10 = 30.
INSTANTIATE_TEST_SUITE_P(
    Table, TrayHolder,
    ::testing::Values(
        TrayCase{"nothing ticked", {}, kAll, none, {}, {"1", "2", "3", "4", "5", "6", "7"}, {}, 0},
        TrayCase{"toggle twice unticks", {"2", "2"}, kAll, none, {}, {"1", "2", "3", "4", "5", "6", "7"}, {}, 0},
        TrayCase{"necklaces then hand chain keeps the count",
                 {"1", "2", "3"},
                 kHand,
                 none,
                 {"1", "2", "3"},
                 {"4", "5", "7"},
                 {},
                 30},
        TrayCase{"all in a category ticks only it",
                 {"6"},
                 kNecklace,
                 [](SelectItemNotifier& h) { h.toggleSelectAll(); },
                 {"1", "2", "3", "6"},
                 {"1", "2", "3"},
                 {"1", "2", "3"},
                 40},
        TrayCase{"all partly ticked ticks the rest",
                 {"4"},
                 kHand,
                 [](SelectItemNotifier& h) { h.toggleSelectAll(); },
                 {"4", "5", "7"},
                 {"4", "5", "7"},
                 {"4", "5", "7"},
                 30},
        TrayCase{"all with every visible ticked unticks only those",
                 {"1", "4", "5", "7"},
                 kHand,
                 [](SelectItemNotifier& h) { h.toggleSelectAll(); },
                 {"1"},
                 {"4", "5", "7"},
                 {},
                 10},
        TrayCase{"all under All ticks everything",
                 {"3"},
                 kAll,
                 [](SelectItemNotifier& h) { h.toggleSelectAll(); },
                 {"1", "2", "3", "4", "5", "6", "7"},
                 {"1", "2", "3", "4", "5", "6", "7"},
                 {"1", "2", "3", "4", "5", "6", "7"},
                 70},
        TrayCase{"foot chain with trays 1 and 6", {"1", "6"}, kFoot, none, {"1", "6"}, {"6"}, {"6"}, 20},
        TrayCase{"changing the category keeps the selection",
                 {"1", "6"},
                 kFoot,
                 [](SelectItemNotifier& h) { h.changeCategory(QStringLiteral("All")); },
                 {"1", "6"},
                 {"1", "2", "3", "4", "5", "6", "7"},
                 {"1", "6"},
                 20}));

// The seven default trays share one code and a quantity of 10, which is why every table total is
// ten times the number of trays selected. Only the sixth tray's name is checked.
TEST(TrayHolderItems, SevenBuiltInTraysInOrder) {
    SelectItemNotifier holder;
    const auto& items = holder.state().allItems;
    ASSERT_EQ(items.size(), 7);
    EXPECT_EQ(items[5].name, QStringLiteral("Foot ချိန်း"));
    for (const SelectableItem& item : items) {
        EXPECT_EQ(item.code, QStringLiteral("HC09S"));
        EXPECT_EQ(item.quantity, 10);
    }
    EXPECT_EQ(SelectItemNotifier::kCategories, (QStringList{kAll, kNecklace, kHand, kFoot}));
    EXPECT_EQ(holder.state().selectedCategory, kAll);
}

}  // namespace
}  // namespace stocura
