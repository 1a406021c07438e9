#pragma once

// Reply texts of the stock-taking endpoints, as the service writes them.
#include <string>

#include "support/test_service/test_service.h"

namespace stocura::testing::stock_taking_replies {

inline std::string envelope(const std::string& data, const std::string& status = "success") {
    return R"({"response": {"status": ")" + status + R"(", "message": "OK"}, "data": )" + data + "}";
}

inline std::string summary(int id, const std::string& code, const std::string& createdAt = "2024-03-03T10:00:00Z",
                           const std::string& extra = "") {
    return R"({"id": )" + std::to_string(id) + R"(, "code": ")" + code + R"(", "created_at": ")" + createdAt + "\"" +
           extra + "}";
}

// An import reply: headers EPC, SKU, Name and two sample rows.
inline std::string importData(int id) {
    return R"({"stock_taking_id": )" + std::to_string(id) + R"(, "code": "ST-)" + std::to_string(id) +
           R"(", "headers": ["EPC", "SKU", "Name"],
              "sample_rows": [{"EPC": "E1", "SKU": "S1", "Name": "Shoe"}, {"EPC": "E2", "SKU": "S2", "Name": "Hat"}]})";
}

}  // namespace stocura::testing::stock_taking_replies
