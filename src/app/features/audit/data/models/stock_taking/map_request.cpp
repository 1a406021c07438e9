/*
 * Writes the body of the mapping call. Each of the six column choices goes out as its text or as
 * null, and showingColumns becomes a list of texts.
 */
#include "features/audit/data/models/stock_taking/map_request.h"

#include "core/data/json/json_writing.h"
#include "features/audit/data/models/stock_list/stock_item.h"

namespace stocura::stock_taking {

json::Json MapRequest::toJson() const {
    using json::textOrNull;
    json::Json out = json::Json::object();
    out["rfid_code_column"] = textOrNull(rfidCodeColumn);
    out["stock_code_column"] = textOrNull(stockCodeColumn);
    out["group_column"] = textOrNull(groupColumn);
    out["location_column"] = textOrNull(locationColumn);
    out["image_column"] = textOrNull(imageColumn);
    out["sold_out_column"] = textOrNull(soldOutColumn);
    json::Json columns = json::Json::array();
    // The columns keep their order and any repeats.
    for (const QString& c : showingColumns) columns.push_back(c.toStdString());
    out["showing_columns"] = std::move(columns);
    return out;
}

}  // namespace stocura::stock_taking
