/*
 * Reads and writes the records of one scan-result stock item. StockItem::fromJson requires id,
 * core_data and timestamps, takes status when present, and gets additional_data through
 * readAdditionalData. toJson writes the same keys back and writes status only when asked to.
 */
#include "features/audit/data/models/results/result_stock_item.h"

#include "core/data/json/json_int64.h"
#include "core/data/json/json_writing.h"

namespace stocura::results {

using json::textOrNull;

CoreData CoreData::fromJson(const json::ObjectReader& json) {
    CoreData d;
    // Reading rfid and code as optional turns a missing or null value into an empty string, which
    // toJson then writes back as an empty string, not null.
    d.rfid = json.optionalString("rfid").value_or(QString());
    d.code = json.optionalString("code").value_or(QString());
    d.group = json.optionalString("group");
    d.location = json.optionalString("location");
    d.image = json.optionalString("image");
    d.soldout = json.optionalString("soldout");
    return d;
}

json::Json CoreData::toJson() const {
    json::Json out = json::Json::object();
    out["rfid"] = rfid.toStdString();
    out["code"] = code.toStdString();
    out["group"] = textOrNull(group);
    out["location"] = textOrNull(location);
    out["image"] = textOrNull(image);
    out["soldout"] = textOrNull(soldout);
    return out;
}

Timestamps Timestamps::fromJson(const json::ObjectReader& json) {
    return Timestamps{json.requiredString("created_at"), json.requiredString("updated_at")};
}

json::Json Timestamps::toJson() const {
    json::Json out = json::Json::object();
    out["created_at"] = createdAt.toStdString();
    out["updated_at"] = updatedAt.toStdString();
    return out;
}

json::Json readAdditionalData(const json::ObjectReader& json, const std::string& key) {
    const auto& raw = json.raw();
    auto it = raw.find(key);
    // Example: "additional_data": [1,2] or a missing key reads as {}, so a stored item always
    // holds an object.
    if (it == raw.end() || !it->is_object()) return json::Json::object();
    return *it;
}

StockItem StockItem::copyWith(std::optional<QString> newStatus) const {
    StockItem copy = *this;
    // Every other field stays as read; only the status changes.
    copy.status = std::move(newStatus);
    return copy;
}

StockItem StockItem::fromJson(const json::ObjectReader& json) {
    StockItem item;
    item.id = json::requiredInt64Of(json, "id");
    item.coreData = json.requiredObject<CoreData>("core_data", &CoreData::fromJson);
    item.additionalData = readAdditionalData(json, "additional_data");
    item.timestamps = json.requiredObject<Timestamps>("timestamps", &Timestamps::fromJson);
    item.status = json.optionalString("status");
    return item;
}

json::Json StockItem::toJson(bool withStatus) const {
    json::Json out = json::Json::object();
    out["id"] = id;
    out["core_data"] = coreData.toJson();
    out["additional_data"] = additionalData;
    out["timestamps"] = timestamps.toJson();
    // With withStatus false the status key is left out entirely rather than written as null.
    if (withStatus) out["status"] = textOrNull(status);
    return out;
}

StockItem stockItemElement(const json::Json& value, const std::string& path) {
    // Wraps a bare element with its path, for list readers such as readItems and requiredList.
    return StockItem::fromJson(json::ObjectReader(value, path));
}

}  // namespace stocura::results
