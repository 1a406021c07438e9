/*
 * The per-scan tally that countScan fills, with SQLite::Database only forward-declared so
 * includers need no SQLite header.
 */
#pragma once

#include <cstdint>

namespace SQLite {
class Database;
}

namespace stocura::standin {

struct ScanCounts {
    std::int64_t expected = 0;  // matched + missing
    std::int64_t matched = 0;
    std::int64_t missing = 0;
    std::int64_t exceeded = 0;
    std::int64_t unknown = 0;
};

ScanCounts countScan(SQLite::Database& db, std::int64_t scanId);

}  // namespace stocura::standin
