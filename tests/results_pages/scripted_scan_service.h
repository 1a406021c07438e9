/*
 * Holds per-test reply bodies for one scan's result endpoints and maps each recorded request to a
 * scripted reply by its path. A test edits the public fields before the page loads. replyFor reads
 * them on every request, so later edits change only later replies. A path that matches no known
 * ending falls through to the details reply, whose status can be switched to an error.
 */
#pragma once

// Replies of one scan's result endpoints, changeable per test.
#include <map>
#include <string>

#include "results/result_service_replies.h"

namespace stocura::testing {

struct ScanScript {
    // Default counts: 3 matched plus 2 missing make the 5 expected, and the 4 unknown tags are
    // reported apart from them.
    std::string status = R"({"expected": 5, "matched": 3, "missing": 2, "exceeded": 0, "unknown": 4})";
    std::string locations = R"([{"id": 4, "name": "Front", "matched": 2, "expected": 2},
                                {"id": 6, "name": "Back", "matched": 1, "expected": 3}])";
    std::string groups = "[]";
    // Items of the combined list by type ("matched", "missing"), page 1.
    std::map<std::string, std::string> byType = {
        {"matched", replies::paged(false, {replies::item(1, "A-1", R"("matched")"), replies::item(2, "A-2")})},
        {"missing", replies::paged(false, {replies::item(3, "M-3", R"("missing")")})},
    };
    std::string details = replies::details(5, 1, 1, {replies::item(1, "A-1")});
    int detailsStatus = 200;

    // The path checks run in order and the first match wins.
    ScriptedReply replyFor(const RecordedRequest& r) const {
        const QString path = r.path;
        if (path.endsWith("/status-summary")) return TestService::envelope(status);
        if (path.endsWith("/location-summary")) return TestService::envelope(locations);
        if (path.endsWith("/group-summary")) return TestService::envelope(groups);
        if (path.endsWith("/by-stocks/stocks")) {
            std::string type;
            // If "type" appears more than once, the last value wins. A missing or unscripted type
            // gets an empty page rather than an error.
            for (const auto& [k, v] : r.query)
                if (k == "type") type = v.toStdString();
            const auto it = byType.find(type);
            return TestService::json(200, it == byType.end() ? replies::paged(false, {}) : it->second);
        }
        if (path.endsWith("/by-locations-and-groups/stocks"))
            return TestService::json(200, replies::paged(false, {replies::item(9, "L-9", R"("missing")")}));
        if (path.endsWith("/unknown-rfids")) return TestService::envelope(R"(["E2001", "E2002"])");
        if (path.endsWith("/export")) return TestService::bytes(200, "PK-xlsx", "application/octet-stream");
        // The dashboard loads the home data when a page goes back to it.
        if (path == "/api/home")
            return TestService::envelope(R"({"last_stock_taking": {"id": 12, "code": "ST-12", "stock_count": 3}})");
        // Any non-200 detailsStatus replaces the details body with an error message sent under
        // that status, for example 500.
        if (detailsStatus != 200) return TestService::json(detailsStatus, R"({"message": "Server exploded"})");
        return TestService::json(200, details);
    }
};

}  // namespace stocura::testing
