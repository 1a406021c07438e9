#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "http/request_context.h"
#include "import/csv_reader.h"

namespace stocura::standin {

// The file of an import as a table; 422 with the user's text when it is no
// readable CSV (another type, no header row, no rows).
CsvTable readStockFile(const UploadedFile& file);

// Column titles as the service keeps them: trimmed, a blank one titled
// "Column <n>", the n-th repeat of a title followed by " (<n>)".
std::vector<std::string> normaliseHeaders(const std::vector<std::string>& raw);

// Keeps the sheet of a stock taking (headers and rows), replacing an earlier one.
void storeSheet(SQLite::Database& db, std::int64_t stockTakingId, const CsvTable& table);

// The reply of an import or update: id, code, import source, creation time,
// stock count, headers and up to five sample rows.
Json stockTakingDataJson(SQLite::Database& db, std::int64_t stockTakingId);

// Which column gives what.
struct ColumnMapping {
    std::string rfid;
    std::string stockCode;
    std::optional<std::string> group;
    std::optional<std::string> location;
    std::optional<std::string> image;
    std::optional<std::string> soldout;
    std::vector<std::string> shown;  // the additional data, in this order; core columns among them are skipped
};

// Builds the stock list from the sheet: one stock per row (a stock whose
// code is still there keeps its id and uploaded image), the groups and
// locations named in their columns. Stocks whose code left the sheet are
// removed, unless the last update asked to preserve them.
void applyMapping(SQLite::Database& db, std::int64_t stockTakingId, const ColumnMapping& mapping);

// The column headers of a mapped stock list: the core fields, then the other
// shown columns; each column once.
Json stockHeadersJson(SQLite::Database& db, std::int64_t stockTakingId);

}  // namespace stocura::standin
