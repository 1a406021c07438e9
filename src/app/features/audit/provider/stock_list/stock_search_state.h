#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "features/audit/data/models/results/stock_header.h"
#include "features/audit/data/models/stock_list/stock_rows.h"

namespace stocura::stock_list {

// The server search of the stock search page.
struct StockSearchState {
    bool loading = false;
    std::optional<QString> error;
    StockRows items;
    std::vector<StockHeader> headers;
    bool hasNext = false;
    int page = 1;
    QString keyword;  // trimmed

    bool operator==(const StockSearchState&) const = default;
};

}  // namespace stocura::stock_list
