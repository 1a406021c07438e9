/*
 * Builds the filter chips for a list of stock locations and applies either a chip or a search text
 * to that list. buildGroupChips records each group id once, keeping the first name seen for it.
 * visibleLocations rebuilds those chips so that it filters only by an id that is still present.
 * searchLocations does not use the chips at all.
 */
#include "features/audit/ui/widgets/stock_list/group_chips.h"

#include <algorithm>

namespace stocura::stock_list {

std::vector<GroupChip> buildGroupChips(const std::vector<StockLocation>& locations) {
    std::vector<GroupChip> chips{{std::nullopt, QStringLiteral("All")}};
    // An empty list yields only "All", so "Ungrouped" appears only when at least one location
    // lacks a group.
    if (locations.empty()) return chips;
    bool ungrouped = false;
    std::vector<GroupChip> groups;
    for (const StockLocation& l : locations) {
        if (!l.group) {
            ungrouped = true;
            continue;
        }
        const bool seen =
            std::any_of(groups.begin(), groups.end(), [&](const GroupChip& g) { return g.id == l.group->id; });
        if (!seen) groups.push_back({l.group->id, l.group->name});
    }
    // Equal lower-case names keep the order they were first seen in.
    std::stable_sort(groups.begin(), groups.end(), [](const GroupChip& a, const GroupChip& b) {
        // Both labels are lower-cased before a case-sensitive compare, which gives a
        // case-insensitive order: "apple" sorts before "Banana", while "Apple" and "apple" keep
        // their first-seen order.
        return QString::compare(a.label.toLower(), b.label.toLower(), Qt::CaseSensitive) < 0;
    });
    chips.insert(chips.end(), groups.begin(), groups.end());
    if (ungrouped) chips.push_back({GroupChip::kUngroupedId, QStringLiteral("Ungrouped")});
    return chips;
}

std::vector<StockLocation> visibleLocations(const std::vector<StockLocation>& locations, std::optional<int> chipId) {
    if (chipId) {
        // "Ungrouped" (-1) is only a chip when some location has no group, so with every location
        // grouped, id -1 resets to showing all.
        const auto chips = buildGroupChips(locations);
        if (std::none_of(chips.begin(), chips.end(), [&](const GroupChip& c) { return c.id == chipId; }))
            chipId.reset();
    }
    if (!chipId) return locations;
    std::vector<StockLocation> out;
    for (const StockLocation& l : locations) {
        const bool match = *chipId == GroupChip::kUngroupedId ? !l.group : (l.group && l.group->id == *chipId);
        if (match) out.push_back(l);
    }
    return out;
}

std::vector<StockLocation> searchLocations(const std::vector<StockLocation>& locations, const QString& query) {
    const QString needle = query.trimmed().toLower();
    std::vector<StockLocation> out;
    if (needle.isEmpty()) return out;
    for (const StockLocation& l : locations)
        if (l.name.toLower().contains(needle)) out.push_back(l);
    return out;
}

}  // namespace stocura::stock_list
