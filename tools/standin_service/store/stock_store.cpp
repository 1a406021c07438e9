/*
 * Reads a stock list's stocks into StockRow values, turns them into the API's item JSON, and
 * checks that a stock taking, its groups and its locations belong to the caller. loadStocks joins
 * group and location names in, so stockItemJson needs no further queries. The require functions
 * throw RequestError::notFound rather than return a failure.
 */
#include "store/stock_store.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "text/trimmed.h"

namespace stocura::standin {

namespace {
// A NULL column becomes nullopt, so absent stays distinct from empty text.
std::optional<std::string> optionalText(const SQLite::Column& column) {
    if (column.isNull()) return std::nullopt;
    return column.getString();
}
std::optional<std::int64_t> optionalId(const SQLite::Column& column) {
    if (column.isNull()) return std::nullopt;
    return column.getInt64();
}
Json textOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }
}  // namespace

bool marksSoldOut(const std::string& cell) {
    // Matching happens after trimming and lowering ASCII case. For example, "  Sold Out " becomes
    // "sold out" and matches, while "no" or a blank cell does not.
    static const std::array<std::string, 6> kSold{"yes", "y", "true", "1", "sold out", "sold"};
    std::string text = trimmed(cell);
    // Cast to unsigned char first, because tolower on a negative char, such as a UTF-8 byte, is
    // undefined.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return std::find(kSold.begin(), kSold.end(), text) != kSold.end();
}

// A stock without a sold-out cell is never sold.
bool StockRow::isSoldOut() const { return soldout && marksSoldOut(*soldout); }

std::vector<StockRow> loadStocks(SQLite::Database& db, std::int64_t stockTakingId) {
    // The LEFT JOINs keep stocks with no group or location and give NULL names for them; the id
    // breaks ties in position.
    SQLite::Statement query(db,
                            "SELECT s.id, s.rfid, s.code, s.group_id, g.name, s.location_id, l.name, s.image, "
                            "s.soldout, s.additional, s.created_at, s.updated_at FROM stocks s "
                            "LEFT JOIN stock_groups g ON g.id = s.group_id LEFT JOIN locations l ON l.id = "
                            "s.location_id WHERE s.stock_taking_id = ? ORDER BY s.position, s.id");
    query.bind(1, stockTakingId);
    std::vector<StockRow> out;
    while (query.executeStep()) {
        StockRow row;
        row.id = query.getColumn(0).getInt64();
        row.rfid = query.getColumn(1).getString();
        row.code = query.getColumn(2).getString();
        row.groupId = optionalId(query.getColumn(3));
        row.groupName = optionalText(query.getColumn(4));
        row.locationId = optionalId(query.getColumn(5));
        row.locationName = optionalText(query.getColumn(6));
        row.image = optionalText(query.getColumn(7));
        row.soldout = optionalText(query.getColumn(8));
        // The stored additional text must be valid JSON, or parse throws.
        row.additional = Json::parse(query.getColumn(9).getString());
        row.createdAt = query.getColumn(10).getString();
        row.updatedAt = query.getColumn(11).getString();
        out.push_back(std::move(row));
    }
    return out;
}

Json stockItemJson(const StockRow& stock) {
    Json item;
    item["id"] = stock.id;
    item["core_data"] = {{"rfid", stock.rfid},
                         {"code", stock.code},
                         {"group", textOrNull(stock.groupName)},
                         {"location", textOrNull(stock.locationName)},
                         {"image", textOrNull(stock.image)},
                         {"soldout", textOrNull(stock.soldout)}};
    item["additional_data"] = stock.additional;
    item["timestamps"] = {{"created_at", stock.createdAt}, {"updated_at", stock.updatedAt}};
    return item;
}

// One query checks both existence and ownership, so another user's list gets the same 404 as a
// missing one.
std::int64_t requireOwnStockTaking(SQLite::Database& db, std::int64_t userId, std::int64_t stockTakingId) {
    SQLite::Statement query(db, "SELECT 1 FROM stock_takings WHERE id = ? AND user_id = ?");
    query.bind(1, stockTakingId);
    query.bind(2, userId);
    if (!query.executeStep()) throw RequestError::notFound("Stock taking");
    return stockTakingId;
}

namespace {
void requireAllOf(SQLite::Database& db, const char* table, const char* what, std::int64_t stockTakingId,
                  const std::vector<std::int64_t>& ids) {
    // The table name is pasted in rather than bound, because SQLite binds only values; it comes
    // only from the two wrappers below.
    SQLite::Statement query(db, std::string("SELECT 1 FROM ") + table + " WHERE id = ? AND stock_taking_id = ?");
    for (const auto id : ids) {
        query.bind(1, id);
        query.bind(2, stockTakingId);
        const bool found = query.executeStep();
        // Reset before the check so the statement can be bound for the next id; the first missing
        // id throws, and an empty list passes.
        query.reset();
        if (!found) throw RequestError::notFound(what);
    }
}
}  // namespace

void requireGroupsOf(SQLite::Database& db, std::int64_t stockTakingId, const std::vector<std::int64_t>& ids) {
    requireAllOf(db, "stock_groups", "Group", stockTakingId, ids);
}

void requireLocationsOf(SQLite::Database& db, std::int64_t stockTakingId, const std::vector<std::int64_t>& ids) {
    requireAllOf(db, "locations", "Location", stockTakingId, ids);
}

}  // namespace stocura::standin
