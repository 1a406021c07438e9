#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "features/audit/data/models/stock_list/stock_location.h"

// The group chips of the location page and which locations each shows.
namespace stocura::stock_list {

struct GroupChip {
    static constexpr int kUngroupedId = -1;
    std::optional<int> id;  // none: "All"
    QString label;
    bool operator==(const GroupChip&) const = default;
};

// "All", the groups of the locations (first name seen per id) sorted by
// their lower-case names, then "Ungrouped" (-1) when a location has no group.
std::vector<GroupChip> buildGroupChips(const std::vector<StockLocation>& locations);
// The locations shown under a chip; a chip id that is no chip any more
// (its group went with a reload) shows them all.
std::vector<StockLocation> visibleLocations(const std::vector<StockLocation>& locations, std::optional<int> chipId);
// Locations whose name contains the trimmed query, ignoring case; none for a
// blank query.
std::vector<StockLocation> searchLocations(const std::vector<StockLocation>& locations, const QString& query);

}  // namespace stocura::stock_list
