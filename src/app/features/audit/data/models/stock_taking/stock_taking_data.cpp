/*
 * Reads an import or update reply into StockTakingData. headers and sample_rows are read from the
 * raw object, so a missing or non-list value gives an empty list instead of failing. The scalar
 * fields go through the reader's optional getters. toJson writes every key, with absent values
 * written as null.
 */
#include "features/audit/data/models/stock_taking/stock_taking_data.h"

#include "core/data/json/json_writing.h"
#include "features/audit/data/models/stock_list/stock_item.h"

namespace stocura::stock_taking {

using json::textOrNull;

namespace {
json::Json intOrNull(const std::optional<int>& value) { return value ? json::Json(*value) : json::Json(nullptr); }
}  // namespace

QStringList StockTakingData::headersFromJson(const json::Json& value) {
    QStringList out;
    if (!value.is_array()) return out;
    for (const json::Json& element : value) {
        // Elements whose text form is empty are dropped. For example, ["A", null, "", 5] gives A
        // and 5.
        const QString text = json::textOf(element);
        if (!text.isEmpty()) out.append(text);
    }
    return out;
}

std::vector<json::Json> StockTakingData::rowsToMapList(const json::Json& value) {
    std::vector<json::Json> out;
    if (!value.is_array()) return out;
    out.reserve(value.size());
    for (const json::Json& element : value) {
        if (element.is_object()) {
            out.push_back(element);
        } else {
            // A non-object element such as 3 becomes {"_raw": 3}. SampleRow then finds no value
            // for any header other than one literally named _raw.
            json::Json raw = json::Json::object();
            raw["_raw"] = element;
            out.push_back(std::move(raw));
        }
    }
    return out;
}

StockTakingData StockTakingData::fromJson(const json::ObjectReader& json) {
    StockTakingData d;
    const json::Json& raw = json.raw();
    // Headers must be read before the rows, because each SampleRow is built over d.headers.
    d.headers = headersFromJson(raw.contains("headers") ? raw.at("headers") : json::Json(nullptr));
    for (const json::Json& row :
         rowsToMapList(raw.contains("sample_rows") ? raw.at("sample_rows") : json::Json(nullptr)))
        d.sampleRows.push_back(SampleRow::fromRowObject(row, d.headers));
    // stock_taking_id goes through optionalInt, which takes only integers; stock_count goes
    // through optionalNumberAsInt, which drops any fraction.
    d.stockTakingId = json.optionalInt("stock_taking_id");
    d.code = json.optionalString("code");
    d.importSource = json.optionalString("import_source");
    d.createdAt = json.optionalString("created_at");
    d.stockCount = json.optionalNumberAsInt("stock_count");
    return d;
}

json::Json StockTakingData::toJson() const {
    json::Json out = json::Json::object();
    out["stock_taking_id"] = intOrNull(stockTakingId);
    out["code"] = textOrNull(code);
    out["import_source"] = textOrNull(importSource);
    out["created_at"] = textOrNull(createdAt);
    out["stock_count"] = intOrNull(stockCount);
    json::Json headerList = json::Json::array();
    for (const QString& h : headers) headerList.push_back(h.toStdString());
    out["headers"] = std::move(headerList);
    json::Json rows = json::Json::array();
    for (const SampleRow& row : sampleRows) rows.push_back(row.toJson());
    out["sample_rows"] = std::move(rows);
    return out;
}

}  // namespace stocura::stock_taking
