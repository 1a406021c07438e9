#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "features/audit/data/models/results/stock_header.h"
#include "features/audit/data/models/stock_list/ordered_id_set.h"
#include "features/audit/data/models/stock_list/stock_rows.h"

namespace stocura::stock_list {

// The paged stock list of one stock taking with the keyword and filters
// that produced it.
struct StockListState {
    bool loading = false;  // a first or further page is on its way (a silent reload leaves it false)
    std::optional<QString> error;
    std::optional<QString> errorCode;
    StockRows items;
    std::vector<StockHeader> headers;
    bool hasNext = false;
    int page = 1;  // the last page loaded; 1 when a first-page load starts
    std::optional<QString> keyword;
    OrderedIdSet selectedGroupIds;
    OrderedIdSet selectedLocationIds;

    bool operator==(const StockListState&) const = default;

    // The start of every change: a copy with error and errorCode cleared
    // (a copy keeps them only when it sets them again).
    StockListState copy() const {
        StockListState next = *this;
        next.error.reset();
        next.errorCode.reset();
        return next;
    }
};

}  // namespace stocura::stock_list
