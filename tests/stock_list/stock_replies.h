/*
 * Builds JSON reply texts for the stock, location and group endpoints by plain string
 * concatenation, and formats recorded requests as one-line strings for comparison. page wraps rows
 * made by stock or stocks, plus headers made by header. envelope wraps any data text in the
 * response status block. Nothing is escaped: text passed in goes into the JSON verbatim, so a
 * quote in a code or name would break the output.
 */
#pragma once

// Reply texts of the stock list endpoints as the service sends them.
#include <string>
#include <vector>

#include "support/test_service/test_service.h"

namespace stocura::testing::stock_replies {

inline std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    // The separator is added only once out already holds text, so {"a", "b"} gives "a, b" and an
    // empty list gives an empty string.
    for (const auto& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

// One stock row; `extra` is the additional_data object text.
inline std::string stock(int id, const std::string& code, const std::string& extra = "{}",
                         const std::string& image = "null") {
    // The rfid is "R" plus the id, so stock(7, "S7") has rfid "R7"; extra and image are inserted
    // as raw JSON, so image must already be a quoted string or null.
    return R"({"id": )" + std::to_string(id) + R"(, "core_data": {"rfid": "R)" + std::to_string(id) +
           R"(", "code": ")" + code + R"(", "group": "G", "location": "L", "image": )" + image +
           R"(, "soldout": null}, "additional_data": )" + extra +
           R"(, "timestamps": {"created_at": "t", "updated_at": "t"}})";
}

inline std::string header(const std::string& key, const std::string& name, bool core = false) {
    return R"({"key": ")" + key + R"(", "name": ")" + name + R"(", "type": "text", "is_core": )" +
           (core ? "true" : "false") + "}";
}

// A whole stock page reply.
inline std::string page(bool hasNext, const std::vector<std::string>& stocks,
                        const std::vector<std::string>& headers = {header("brand", "Brand")}) {
    // count follows the number of rows given, while per_page 50, total 120 and links.next "n" stay
    // fixed even when hasNext is false.
    return R"({"response": {"status": "success", "message": "OK"}, "meta": {"has_next_page": )" +
           std::string(hasNext ? "true" : "false") + R"(, "count": )" + std::to_string(stocks.size()) +
           R"(, "per_page": 50, "total": 120}, "links": {"first": "f", "last": null, "prev": null, "next": "n"},)" +
           R"( "data": {"headers": [)" + joined(headers) + R"(], "stocks": [)" + joined(stocks) + "]}}";
}

// Rows id first..first+count-1, codes "S<id>".
inline std::vector<std::string> stocks(int first, int count) {
    std::vector<std::string> out;
    // stocks(3, 2) gives ids 3 and 4 with codes S3 and S4; a count of zero or less gives no rows.
    for (int i = first; i < first + count; ++i) out.push_back(stock(i, "S" + std::to_string(i)));
    return out;
}

inline std::string envelope(const std::string& data, const std::string& status = "success",
                            const std::string& message = "OK") {
    return R"({"response": {"status": ")" + status + R"(", "message": ")" + message + R"("}, "data": )" + data + "}";
}

inline std::string location(int id, const std::string& name, const std::string& group = "null") {
    // The default group text "null" becomes a JSON null; pass group(...) output to nest a group
    // object.
    return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + name + R"(", "code": null, "group": )" + group + "}";
}

inline std::string group(int id, const std::string& name) {
    return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + name + R"("})";
}

// "GET /api/stocks?stock_taking_id=5&page=1&per_page=50" with the raw (encoded) query.
inline std::string rawLine(const RecordedRequest& r) {
    std::string out = r.method.toStdString() + " " + r.path.toStdString();
    // The query is appended only when non-empty, so a request without one has no trailing question
    // mark.
    if (!r.rawQuery.isEmpty()) out += "?" + r.rawQuery.toStdString();
    return out;
}

inline std::vector<std::string> rawLines(const TestService& service) {
    std::vector<std::string> out;
    for (const auto& r : service.requests()) out.push_back(rawLine(r));
    return out;
}

}  // namespace stocura::testing::stock_replies
