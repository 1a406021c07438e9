#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "http/request_error.h"

namespace SQLite {
class Database;
}

namespace stocura::standin {

// One stock of a stock list, with its group and location names.
struct StockRow {
    std::int64_t id = 0;
    std::string rfid;
    std::string code;
    std::optional<std::int64_t> groupId;
    std::optional<std::string> groupName;
    std::optional<std::int64_t> locationId;
    std::optional<std::string> locationName;
    std::optional<std::string> image;
    std::optional<std::string> soldout;  // the sold-out cell as imported
    Json additional = Json::object();
    std::string createdAt;
    std::string updatedAt;

    // Its sold-out cell marks it sold (marksSoldOut). Taken from the stored
    // cell on every read, so a stored list always follows the rule.
    bool isSoldOut() const;
};

// Whether a sold-out cell marks its stock as sold: trimmed and compared
// without case, one of "yes", "y", "true", "1", "sold out", "sold". Anything
// else, a blank cell included, leaves the stock in stock: the column is free
// text in the user's sheet, and a stock wrongly taken as sold would drop out
// of the audit unnoticed.
bool marksSoldOut(const std::string& cell);

// The stocks of a stock taking in list order.
std::vector<StockRow> loadStocks(SQLite::Database& db, std::int64_t stockTakingId);

// {"id", "core_data": {rfid, code, group, location, image, soldout},
//  "additional_data", "timestamps": {created_at, updated_at}}
Json stockItemJson(const StockRow& stock);

// The stock taking's id when it belongs to the user, else 404.
std::int64_t requireOwnStockTaking(SQLite::Database& db, std::int64_t userId, std::int64_t stockTakingId);

// Every id must name a group (location) of the stock taking, else 404.
void requireGroupsOf(SQLite::Database& db, std::int64_t stockTakingId, const std::vector<std::int64_t>& ids);
void requireLocationsOf(SQLite::Database& db, std::int64_t stockTakingId, const std::vector<std::int64_t>& ids);

}  // namespace stocura::standin
