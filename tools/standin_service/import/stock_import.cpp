/*
 * Imports a stock list for a stock taking in two steps. readStockFile and storeSheet keep the raw
 * CSV as normalised headers plus JSON-encoded rows in sheet_rows, and stockTakingDataJson previews
 * them. applyMapping then reads those stored rows back and, using the user's column choices,
 * rewrites the stock taking's stocks, groups and locations, along with the stock_headers JSON that
 * stockHeadersJson returns. storeSheet must run before applyMapping, which finds columns by name
 * among the stored headers.
 */
#include "import/stock_import.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "store/clock.h"
#include "text/trimmed.h"

namespace stocura::standin {

namespace {
// Lowers a copy of the name before comparing, so "LIST.XLSX" matches ".xlsx".
bool endsWith(std::string name, const std::string& suffix) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Reads the JSON list of header names that storeSheet wrote for the stock taking.
std::vector<std::string> readHeaders(SQLite::Database& db, std::int64_t stockTakingId) {
    SQLite::Statement query(db, "SELECT headers FROM stock_takings WHERE id = ?");
    query.bind(1, stockTakingId);
    query.executeStep();
    return Json::parse(query.getColumn(0).getString()).get<std::vector<std::string>>();
}

// Returns the rows in their stored position order, each as the cell list storeSheet encoded.
std::vector<std::vector<std::string>> readRows(SQLite::Database& db, std::int64_t stockTakingId) {
    SQLite::Statement query(db, "SELECT cells FROM sheet_rows WHERE stock_taking_id = ? ORDER BY position");
    query.bind(1, stockTakingId);
    std::vector<std::vector<std::string>> rows;
    while (query.executeStep())
        rows.push_back(Json::parse(query.getColumn(0).getString()).get<std::vector<std::string>>());
    return rows;
}

// "Unit price" -> "unit_price"; titles without a Latin letter or digit get "column_<n>".
std::string keyFor(const std::string& title, size_t index, std::set<std::string>& taken) {
    std::string key;
    // Runs of characters that are not ASCII letters or digits (and every non-ASCII byte) collapse
    // to one '_', never a leading one, and trailing ones are trimmed next. "Price (€)" gives
    // "price".
    for (unsigned char c : title) {
        if (std::isalnum(c) && c < 0x80)
            key += static_cast<char>(std::tolower(c));
        else if (!key.empty() && key.back() != '_')
            key += '_';
    }
    while (!key.empty() && key.back() == '_') key.pop_back();
    if (key.empty()) key = "column_" + std::to_string(index + 1);
    std::string unique = key;
    // A duplicate gets _2, _3 and so on. Because taken starts with the core keys, a shown column
    // titled "Code" gets "code_2".
    for (int n = 2; !taken.insert(unique).second; ++n) unique = key + "_" + std::to_string(n);
    return unique;
}

// Returns the id of the row with this name in the stock taking, inserting the row first when it is
// absent. The table name is spliced into the SQL text; the callers in this file pass fixed table
// names.
std::int64_t findOrAdd(SQLite::Database& db, const char* table, std::int64_t stockTakingId, const std::string& name) {
    SQLite::Statement find(db, std::string("SELECT id FROM ") + table + " WHERE stock_taking_id = ? AND name = ?");
    find.bind(1, stockTakingId);
    find.bind(2, name);
    if (find.executeStep()) return find.getColumn(0).getInt64();
    SQLite::Statement add(db, std::string("INSERT INTO ") + table + "(stock_taking_id, name) VALUES (?, ?)");
    add.bind(1, stockTakingId);
    add.bind(2, name);
    add.exec();
    return db.getLastInsertRowid();
}

// Holds pairs of stock key and header type, in the same order as the coreColumns array in
// applyMapping, which indexes this list by position.
const Json kCoreFields = Json::array({{"rfid", "rfid"},
                                      {"code", "stock_code"},
                                      {"group", "group"},
                                      {"location", "location"},
                                      {"image", "image"},
                                      {"soldout", "soldout_status"}});
}  // namespace

// Excel file names are refused before any parsing. A CsvError message is passed through unchanged
// as the 422 text shown to the user.
CsvTable readStockFile(const UploadedFile& file) {
    if (endsWith(file.fileName, ".xlsx") || endsWith(file.fileName, ".xls"))
        throw RequestError::unprocessable(
            "The stand-in service reads CSV files only. Save the sheet as CSV and import that file.");
    try {
        return readCsv(file.bytes);
    } catch (const CsvError& error) {
        throw RequestError::unprocessable(error.what());
    }
}

// Trims each title, names empty ones by their position and suffixes repeats. ["Code", " ", "Code"]
// gives ["Code", "Column 2", "Code (2)"].
std::vector<std::string> normaliseHeaders(const std::vector<std::string>& raw) {
    std::vector<std::string> out;
    std::map<std::string, int> seen;
    for (size_t i = 0; i < raw.size(); ++i) {
        std::string name = trimmed(raw[i]);
        if (name.empty()) name = "Column " + std::to_string(i + 1);
        const int n = ++seen[name];
        out.push_back(n == 1 ? name : name + " (" + std::to_string(n) + ")");
    }
    return out;
}

// Replaces the stored sheet: the headers are rewritten, every earlier row of the stock taking is
// deleted, and the new rows are inserted with positions from 0. The insert statement is reset
// after each exec so it can be rebound for the next row.
void storeSheet(SQLite::Database& db, std::int64_t stockTakingId, const CsvTable& table) {
    SQLite::Statement headers(db, "UPDATE stock_takings SET headers = ? WHERE id = ?");
    headers.bind(1, Json(normaliseHeaders(table.headers)).dump());
    headers.bind(2, stockTakingId);
    headers.exec();
    SQLite::Statement clear(db, "DELETE FROM sheet_rows WHERE stock_taking_id = ?");
    clear.bind(1, stockTakingId);
    clear.exec();
    SQLite::Statement insert(db, "INSERT INTO sheet_rows(stock_taking_id, position, cells) VALUES (?, ?, ?)");
    for (size_t i = 0; i < table.rows.size(); ++i) {
        insert.bind(1, stockTakingId);
        insert.bind(2, static_cast<std::int64_t>(i));
        insert.bind(3, Json(table.rows[i]).dump());
        insert.exec();
        insert.reset();
    }
}

// stock_count is the count of stocks once a mapping has been applied (stock_headers set), and the
// count of raw sheet rows before that. The samples are the first five rows at most, keyed by
// header name.
Json stockTakingDataJson(SQLite::Database& db, std::int64_t stockTakingId) {
    SQLite::Statement query(db,
                            "SELECT code, import_source, created_at, stock_headers IS NOT NULL, "
                            "(SELECT COUNT(*) FROM stocks WHERE stock_taking_id = t.id), "
                            "(SELECT COUNT(*) FROM sheet_rows WHERE stock_taking_id = t.id) "
                            "FROM stock_takings t WHERE id = ?");
    query.bind(1, stockTakingId);
    query.executeStep();
    const auto headers = readHeaders(db, stockTakingId);
    const auto rows = readRows(db, stockTakingId);
    Json samples = Json::array();
    for (size_t r = 0; r < rows.size() && r < 5; ++r) {
        Json row = Json::object();
        // Because readCsv pads every row to the header count, rows[r][c] is within range for a
        // stored sheet. The normalised names are unique, so no cell overwrites another.
        for (size_t c = 0; c < headers.size(); ++c) row[headers[c]] = rows[r][c];
        samples.push_back(row);
    }
    Json data;
    data["stock_taking_id"] = stockTakingId;
    data["code"] = query.getColumn(0).getString();
    data["import_source"] = query.getColumn(1).getString();
    data["created_at"] = query.getColumn(2).getString();
    data["stock_count"] = query.getColumn(3).getInt() ? query.getColumn(4).getInt64() : query.getColumn(5).getInt64();
    data["headers"] = headers;
    data["sample_rows"] = samples;
    return data;
}

// Rebuilds the stock taking's stocks from the stored sheet. Each row becomes one stock: an
// existing stock with the same code is updated in place, and otherwise a new stock is inserted.
// Stocks left unmatched are then either moved after the sheet or deleted, and groups and locations
// that no stock uses are dropped.
void applyMapping(SQLite::Database& db, std::int64_t stockTakingId, const ColumnMapping& mapping) {
    const auto headers = readHeaders(db, stockTakingId);
    const auto rows = readRows(db, stockTakingId);
    // Looks each chosen name up among the stored headers by its exact text; an unset choice gives
    // no column.
    auto column = [&](const std::optional<std::string>& name) -> std::optional<size_t> {
        if (!name) return std::nullopt;
        const auto it = std::find(headers.begin(), headers.end(), *name);
        return static_cast<size_t>(it - headers.begin());
    };
    const auto rfidColumn = column(mapping.rfid);
    const auto codeColumn = column(mapping.stockCode);
    const auto groupColumn = column(mapping.group);
    const auto locationColumn = column(mapping.location);
    const auto imageColumn = column(mapping.image);
    const auto soldoutColumn = column(mapping.soldout);

    // Column headers of the list: core fields first, then the other shown columns with their keys.
    Json stockHeaders = Json::array();
    // The core keys are reserved up front, so a key derived for a shown column can never equal one
    // of them.
    std::set<std::string> takenKeys{"rfid", "code", "group", "location", "image", "soldout"};
    const std::optional<std::string> coreColumns[] = {mapping.rfid,     mapping.stockCode, mapping.group,
                                                      mapping.location, mapping.image,     mapping.soldout};
    for (size_t i = 0; i < kCoreFields.size(); ++i)
        if (coreColumns[i])
            stockHeaders.push_back({{"name", *coreColumns[i]},
                                    {"type", kCoreFields[i][1]},
                                    {"key", kCoreFields[i][0]},
                                    {"is_core", true}});
    // A column given to a core field is core data only: the wizard also lists
    // the core columns among the shown ones.
    std::set<std::string> coreNames;
    for (const auto& name : coreColumns)
        if (name) coreNames.insert(*name);
    std::vector<std::pair<size_t, std::string>> shown;
    for (const auto& name : mapping.shown) {
        if (coreNames.count(name)) continue;
        const size_t index = *column(name);
        const std::string key = keyFor(name, index, takenKeys);
        shown.emplace_back(index, key);
        stockHeaders.push_back({{"name", name}, {"type", "text"}, {"key", key}, {"is_core", false}});
    }

    SQLite::Statement flags(db, "SELECT preserve_unmatched FROM stock_takings WHERE id = ?");
    flags.bind(1, stockTakingId);
    flags.executeStep();
    // Decides below whether stocks missing from the sheet are kept. The flag is cleared at the
    // end, so it applies to one mapping run only.
    const bool preserveUnmatched = flags.getColumn(0).getInt() != 0;

    // Stocks kept by code, so their ids and uploaded images survive a new mapping or file.
    std::map<std::string, std::int64_t> byCode;
    {
        // Walking by descending position means that when several stocks share a code, the map ends
        // on the one with the lowest position. Stocks with an empty code are never entered, so
        // they are never reused.
        SQLite::Statement existing(db, "SELECT id, code FROM stocks WHERE stock_taking_id = ? ORDER BY position DESC");
        existing.bind(1, stockTakingId);
        while (existing.executeStep())
            if (!existing.getColumn(1).getString().empty())
                byCode[existing.getColumn(1).getString()] = existing.getColumn(0).getInt64();
    }
    std::set<std::int64_t> kept;
    const std::string now = nowIso();
    // For each location, collects the group ids (or none) seen on its rows; after the loop this
    // gives the location its group.
    std::map<std::int64_t, std::set<std::optional<std::int64_t>>> groupsOfLocation;
    auto cell = [&](const std::vector<std::string>& row, const std::optional<size_t>& index) {
        // Cells are trimmed, and an unmapped column reads as empty.
        return index ? trimmed(row[*index]) : std::string();
    };
    // Empty text is stored as NULL. For the image this makes COALESCE keep an uploaded image when
    // the sheet cell is blank.
    auto textOrNull = [](SQLite::Statement& statement, int position, const std::string& text) {
        if (text.empty())
            statement.bind(position);
        else
            statement.bind(position, text);
    };
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        const std::string code = cell(row, codeColumn);
        const std::string groupName = cell(row, groupColumn);
        const std::string locationName = cell(row, locationColumn);
        std::optional<std::int64_t> groupId;
        std::optional<std::int64_t> locationId;
        if (!groupName.empty()) groupId = findOrAdd(db, "stock_groups", stockTakingId, groupName);
        if (!locationName.empty()) {
            locationId = findOrAdd(db, "locations", stockTakingId, locationName);
            groupsOfLocation[*locationId].insert(groupId);
        }
        // Shown columns are stored raw, without trimming, under their derived keys in the
        // additional JSON.
        Json additional = Json::object();
        for (const auto& [index, key] : shown) additional[key] = row[index];

        std::optional<std::int64_t> existing;
        // A code reuses an existing stock only once: kept stops a second row with the same code
        // from updating that stock again, so the duplicate row is inserted as a new stock. An
        // empty code is never in byCode and always inserts.
        if (auto it = byCode.find(code); it != byCode.end() && !kept.count(it->second)) existing = it->second;
        SQLite::Statement write(
            db, existing
                    ? "UPDATE stocks SET position = ?, rfid = ?, code = ?, group_id = ?, location_id = ?, "
                      "image = COALESCE(?, image), soldout = ?, additional = ?, updated_at = ? WHERE id = ?"
                    : "INSERT INTO stocks(position, rfid, code, group_id, location_id, image, soldout, "
                      "additional, updated_at, stock_taking_id, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        write.bind(1, static_cast<std::int64_t>(r));
        write.bind(2, cell(row, rfidColumn));
        write.bind(3, code);
        if (groupId)
            write.bind(4, *groupId);
        else
            write.bind(4);
        if (locationId)
            write.bind(5, *locationId);
        else
            write.bind(5);
        textOrNull(write, 6, cell(row, imageColumn));
        textOrNull(write, 7, cell(row, soldoutColumn));
        write.bind(8, additional.dump());
        write.bind(9, now);
        // The two statements differ from parameter 10 on. UPDATE takes the stock id there; INSERT
        // takes the stock taking id, and only INSERT uses parameter 11 for created_at.
        if (existing) {
            write.bind(10, *existing);
            kept.insert(*existing);
        } else {
            write.bind(10, stockTakingId);
            write.bind(11, now);
        }
        write.exec();
        // New stocks go into kept as well, so the leftover scan below does not count them as
        // unmatched.
        if (!existing) kept.insert(db.getLastInsertRowid());
    }
    // Stocks whose code left the sheet.
    SQLite::Statement leftovers(db, "SELECT id FROM stocks WHERE stock_taking_id = ?");
    leftovers.bind(1, stockTakingId);
    std::vector<std::int64_t> unmatched;
    while (leftovers.executeStep())
        if (!kept.count(leftovers.getColumn(0).getInt64())) unmatched.push_back(leftovers.getColumn(0).getInt64());
    // Preserved unmatched stocks are placed after the sheet's rows: with 10 rows they get
    // positions 10, 11 and so on.
    std::int64_t position = static_cast<std::int64_t>(rows.size());
    for (const auto id : unmatched) {
        if (preserveUnmatched) {
            SQLite::Statement move(db, "UPDATE stocks SET position = ? WHERE id = ?");
            move.bind(1, position++);
            move.bind(2, id);
            move.exec();
        } else {
            SQLite::Statement remove(db, "DELETE FROM stocks WHERE id = ?");
            remove.bind(1, id);
            remove.exec();
        }
    }
    // A location belongs to a group when all its stocks share that group.
    for (const auto& [locationId, groups] : groupsOfLocation) {
        SQLite::Statement set(db, "UPDATE locations SET group_id = ? WHERE id = ?");
        // Only the sheet's rows count here. Groups {3} set group 3, while {3, none} or {3, 4} set
        // NULL.
        if (groups.size() == 1 && *groups.begin())
            set.bind(1, **groups.begin());
        else
            set.bind(1);
        set.bind(2, locationId);
        set.exec();
    }
    // ?1 and ?2 are numbered parameters, so a single bind of the stock taking id serves every use
    // inside a statement. Only the final UPDATE has ?2, which getBindParameterCount tells apart
    // from the two DELETEs. Groups and locations that no remaining stock refers to are deleted,
    // and preserve_unmatched is reset.
    for (const char* cleanUp :
         {"DELETE FROM locations WHERE stock_taking_id = ?1 AND id NOT IN (SELECT location_id FROM stocks WHERE "
          "stock_taking_id = ?1 AND location_id IS NOT NULL)",
          "DELETE FROM stock_groups WHERE stock_taking_id = ?1 AND id NOT IN (SELECT group_id FROM stocks WHERE "
          "stock_taking_id = ?1 AND group_id IS NOT NULL)",
          "UPDATE stock_takings SET preserve_unmatched = 0, stock_headers = ?2 WHERE id = ?1"}) {
        SQLite::Statement statement(db, cleanUp);
        statement.bind(1, stockTakingId);
        if (statement.getBindParameterCount() > 1) statement.bind(2, stockHeaders.dump());
        statement.exec();
    }
}

// Returns an empty array when the stock taking is missing or no mapping has been applied yet.
Json stockHeadersJson(SQLite::Database& db, std::int64_t stockTakingId) {
    SQLite::Statement query(db, "SELECT stock_headers FROM stock_takings WHERE id = ?");
    query.bind(1, stockTakingId);
    if (!query.executeStep() || query.getColumn(0).isNull()) return Json::array();
    return Json::parse(query.getColumn(0).getString());
}

}  // namespace stocura::standin
