#pragma once

#include <vector>

#include "features/audit/data/models/stock_list/ordered_id_set.h"
#include "features/audit/data/models/stock_list/stock_location.h"

namespace stocura::stock_list {

// The filter options of a stock taking and the working selection built in
// the filter sheet and the location pages (what the list is filtered by is
// the copy applied to the list holder).
struct FilterState {
    bool loading = false;
    std::vector<StockLocation> locations;  // reply order
    std::vector<NamedEntity> groups;       // reply order
    OrderedIdSet selectedLocationIds;
    OrderedIdSet selectedGroupIds;

    bool hasAnySelection() const { return !selectedLocationIds.isEmpty() || !selectedGroupIds.isEmpty(); }

    bool operator==(const FilterState&) const = default;
};

}  // namespace stocura::stock_list
