#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/stock_store.h"

namespace stocura::standin {

// The part of a stock list that a stock-list page, the expected codes and a
// scan look at: stocks in stock (not sold out), in any of the groups (none:
// every group), in any of the locations (none: every location), whose code,
// RFID, group, location or shown columns contain the keyword (ignoring case
// and surrounding blanks).
struct Selection {
    std::vector<std::int64_t> groupIds;
    std::vector<std::int64_t> locationIds;
    std::string keyword;

    bool includes(const StockRow& stock) const;
};

bool matchesKeyword(const StockRow& stock, const std::string& keyword);

// Trimmed of blanks, ASCII letters in lower case: how codes are compared.
std::string normalizeCode(const std::string& code);

}  // namespace stocura::standin
