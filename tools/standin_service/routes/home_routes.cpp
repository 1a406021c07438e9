// The home tab's data: the user's last stock taking and last scan.
#include <SQLiteCpp/SQLiteCpp.h>

#include "http/router.h"
#include "store/scan_store.h"

namespace stocura::standin {

namespace {
// Both keys start as null so the reply always carries them, even for a user with no stock taking
// or no scan yet. "Last" means the highest id, not the latest created_at.
Reply home(RequestContext& context) {
    Json data;
    data["last_stock_taking"] = nullptr;
    data["last_scan"] = nullptr;
    // The correlated subquery counts the stocks of that one taking within the same statement, so
    // stock_count is 0 when the taking has no stocks.
    SQLite::Statement taking(context.db(),
                             "SELECT id, code, import_source, created_at, (SELECT COUNT(*) FROM stocks WHERE "
                             "stock_taking_id = t.id) FROM stock_takings t WHERE user_id = ? ORDER BY id DESC LIMIT 1");
    taking.bind(1, context.userId());
    if (taking.executeStep())
        data["last_stock_taking"] = {{"id", taking.getColumn(0).getInt64()},
                                     {"code", taking.getColumn(1).getString()},
                                     {"import_source", taking.getColumn(2).getString()},
                                     {"created_at", taking.getColumn(3).getString()},
                                     {"stock_count", taking.getColumn(4).getInt64()}};
    SQLite::Statement scan(context.db(),
                           "SELECT id, code, created_at FROM scans WHERE user_id = ? ORDER BY id DESC LIMIT 1");
    scan.bind(1, context.userId());
    if (scan.executeStep()) {
        // The counts come from countScan for the scan's id. Each of the five categories is nested
        // as its own object holding a count.
        const ScanCounts counts = countScan(context.db(), scan.getColumn(0).getInt64());
        data["last_scan"] = {{"id", scan.getColumn(0).getInt64()},
                             {"code", scan.getColumn(1).getString()},
                             {"created_at", scan.getColumn(2).getString()},
                             {"summary",
                              {{"expected", {{"count", counts.expected}}},
                               {"match", {{"count", counts.matched}}},
                               {"missing", {{"count", counts.missing}}},
                               {"exceed", {{"count", counts.exceeded}}},
                               {"unknown", {{"count", counts.unknown}}}}}};
    }
    return Reply::envelope("Home data retrieved successfully.", data);
}
}  // namespace

void addHomeRoutes(Router& router) { router.add("GET", "/api/home", Router::Access::SignedIn, home); }

}  // namespace stocura::standin
