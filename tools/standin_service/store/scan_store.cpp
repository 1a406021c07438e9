/*
 * Tallies one scan's item statuses and its unread tags in a single query and returns them as
 * ScanCounts.
 */
#include "store/scan_store.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace stocura::standin {

ScanCounts countScan(SQLite::Database& db, std::int64_t scanId) {
    SQLite::Statement query(
        db,
        "SELECT COALESCE(SUM(status = 'matched'), 0), COALESCE(SUM(status = 'missing'), 0), "
        "COALESCE(SUM(status = 'exceeded'), 0), "
        "(SELECT COUNT(*) FROM scan_unknown WHERE scan_id = ?1) FROM scan_items WHERE scan_id = ?1");
    query.bind(1, scanId);
    query.executeStep();
    ScanCounts counts;
    counts.matched = query.getColumn(0).getInt64();
    counts.missing = query.getColumn(1).getInt64();
    counts.exceeded = query.getColumn(2).getInt64();
    counts.unknown = query.getColumn(3).getInt64();
    // Only stocks the list held are expected; exceeded and unknown tags are extra. For example, 7
    // matched and 3 missing give 10.
    counts.expected = counts.matched + counts.missing;
    return counts;
}

}  // namespace stocura::standin
