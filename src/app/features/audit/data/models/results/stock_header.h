#pragma once

#include <QString>

#include <optional>

#include "core/data/json/json_reader.h"

namespace stocura {

// One column header of a stock list. The result views title the entries of
// a stock item's additional data by `key`.
struct StockHeader {
    std::optional<QString> name;
    std::optional<QString> type;
    std::optional<QString> key;
    bool isCore = false;

    bool operator==(const StockHeader&) const = default;

    // name, type and key take the text form of any value (absent or null:
    // none); is_core must be a boolean.
    static StockHeader fromJson(const json::ObjectReader& json);
};

// Element reader for header lists.
StockHeader stockHeaderElement(const json::Json& value, const std::string& path);

}  // namespace stocura
