/*
 * Reads one column header, taking name, type and key as optional text and is_core as a required
 * boolean; stockHeaderElement wraps a raw element and its path so it can serve as a list element
 * reader.
 */
#include "features/audit/data/models/results/stock_header.h"

namespace stocura {

StockHeader StockHeader::fromJson(const json::ObjectReader& json) {
    StockHeader h;
    h.name = json.optionalStringOf("name");
    h.type = json.optionalStringOf("type");
    h.key = json.optionalStringOf("key");
    h.isCore = json.requiredBool("is_core");
    return h;
}

StockHeader stockHeaderElement(const json::Json& value, const std::string& path) {
    return StockHeader::fromJson(json::ObjectReader(value, path));
}

}  // namespace stocura
