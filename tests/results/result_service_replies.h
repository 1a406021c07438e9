#pragma once

// Reply texts of the scan result endpoints as the service sends them, and
// short forms of what the test service received, for the tests that run the
// repositories and holders over real HTTPS.
#include <QString>

#include <string>
#include <vector>

#include "features/audit/data/models/results/result_stock_item.h"
#include "support/test_service/test_service.h"

namespace stocura::testing::replies {

inline const std::string kOk = R"("response": {"status": "success", "message": "OK"})";

// A stock item; `status` is the JSON value text ("" leaves the key out).
inline std::string item(int id, const std::string& code, const std::string& status = "") {
    return R"({"id": )" + std::to_string(id) + R"(, "core_data": {"rfid": "R)" + std::to_string(id) +
           R"(", "code": ")" + code + R"("}, "timestamps": {"created_at": "t", "updated_at": "t"})" +
           (status.empty() ? "" : R"(, "status": )" + status) + "}";
}

inline std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : ", ") + p;
    return out;
}

inline std::string header(const std::string& key, const std::string& name) {
    return R"({"key": ")" + key + R"(", "name": ")" + name + R"(", "is_core": false})";
}

// The scan-details envelope of scan `scanId` with a stocks block.
inline std::string details(int scanId, int currentPage, int lastPage, const std::vector<std::string>& items,
                           const std::vector<std::string>& headers = {}) {
    const std::string id = std::to_string(scanId);
    return "{" + kOk + R"(, "data": {"scan": {"id": )" + id + R"(, "code": "S-)" + id +
           R"(", "user": {"id": 1, "name": "Ann"}, "created_at": "t"},)" +
           R"( "summary": {"expected": 5, "match": 3, "missing": 2, "exceed": 1, "unknown": 0},)" +
           R"( "groups": [], "locations": [], "stocks": {"type": "all", "headers": [)" + joined(headers) +
           R"(], "list": [)" + joined(items) + R"(], "pagination": {"current_page": )" + std::to_string(currentPage) +
           R"(, "per_page": 10, "total": 30, "last_page": )" + std::to_string(lastPage) +
           R"(, "from": 1, "to": 10}}}})";
}

// A paged list (by location or group, or by status type).
inline std::string paged(bool hasNextPage, const std::vector<std::string>& items,
                         const std::vector<std::string>& headers = {}) {
    return "{" + kOk + R"(, "meta": {"has_next_page": )" + (hasNextPage ? "true" : "false") + R"(, "count": )" +
           std::to_string(items.size()) + R"(, "per_page": 10, "total": 30}, "links": {},)" +
           R"( "data": {"headers": [)" + joined(headers) + R"(], "stocks": [)" + joined(items) + "]}}";
}

inline std::string envelope(const std::string& data) { return "{" + kOk + R"(, "data": )" + data + "}"; }
inline const std::string kNoData = "{" + kOk + "}";

// "GET /api/scans/5?page=1&per_page=100"
inline std::string requestLine(const RecordedRequest& r) {
    std::string out = r.method.toStdString() + " " + r.path.toStdString();
    char sep = '?';
    for (const auto& [k, v] : r.query) {
        out += sep + k.toStdString() + "=" + v.toStdString();
        sep = '&';
    }
    return out;
}

inline std::vector<std::string> requestLines(const TestService& service) {
    std::vector<std::string> out;
    for (const auto& r : service.requests()) out.push_back(requestLine(r));
    return out;
}

// "code:status" of each item, in order.
template <class List>
std::vector<std::string> itemsOf(const List& items) {
    std::vector<std::string> out;
    for (const results::StockItem& i : items)
        out.push_back(i.coreData.code.toStdString() + ":" + i.status.value_or(QStringLiteral("-")).toStdString());
    return out;
}

}  // namespace stocura::testing::replies
