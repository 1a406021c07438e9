/*
 * Reads and writes stock rows. CoreData holds six optional text fields and StockTimestamps holds
 * two, and StockItem combines them with an id and a raw additional_data object. Readers take
 * absent or null text as none, and writers put each none back as null through textOrNull, so
 * toJson always writes every key.
 */
#include "features/audit/data/models/stock_list/stock_item.h"

#include "core/data/json/json_writing.h"

namespace stocura::stock_list {

using json::textOrNull;

// Only the image changes; passing none clears it.
CoreData CoreData::copyWith(std::optional<QString> newImage) const {
    CoreData copy = *this;
    copy.image = std::move(newImage);
    return copy;
}

CoreData CoreData::fromJson(const json::ObjectReader& json) {
    CoreData d;
    d.rfid = json.optionalStringOf("rfid");
    d.code = json.optionalStringOf("code");
    d.group = json.optionalStringOf("group");
    d.location = json.optionalStringOf("location");
    d.image = json.optionalStringOf("image");
    d.soldout = json.optionalStringOf("soldout");
    return d;
}

json::Json CoreData::toJson() const {
    json::Json out = json::Json::object();
    out["rfid"] = textOrNull(rfid);
    out["code"] = textOrNull(code);
    out["group"] = textOrNull(group);
    out["location"] = textOrNull(location);
    out["image"] = textOrNull(image);
    out["soldout"] = textOrNull(soldout);
    return out;
}

StockTimestamps StockTimestamps::fromJson(const json::ObjectReader& json) {
    return StockTimestamps{json.optionalStringOf("created_at"), json.optionalStringOf("updated_at")};
}

json::Json StockTimestamps::toJson() const {
    json::Json out = json::Json::object();
    out["created_at"] = textOrNull(createdAt);
    out["updated_at"] = textOrNull(updatedAt);
    return out;
}

StockItem StockItem::fromJson(const json::ObjectReader& json) {
    StockItem item;
    item.id = json.requiredNumberAsInt("id");
    item.coreData = json.requiredObject<CoreData>("core_data", &CoreData::fromJson);
    const auto& raw = json.raw();
    // Kept only when it is an object; an array, null or an absent key leave the default empty
    // object, so toJson always writes an object.
    if (auto it = raw.find("additional_data"); it != raw.end() && it->is_object()) item.additionalData = *it;
    // Unlike additional_data, the timestamps must be present as an object.
    item.timestamps = json.requiredObject<StockTimestamps>("timestamps", &StockTimestamps::fromJson);
    return item;
}

json::Json StockItem::toJson() const {
    json::Json out = json::Json::object();
    out["id"] = id;
    out["core_data"] = coreData.toJson();
    // Written back exactly as stored, with its keys in the order of the reply.
    out["additional_data"] = additionalData;
    out["timestamps"] = timestamps.toJson();
    return out;
}

// Element reader for stock lists: it pairs a raw element with its error path.
StockItem stockItemElement(const json::Json& value, const std::string& path) {
    return StockItem::fromJson(json::ObjectReader(value, path));
}

}  // namespace stocura::stock_list
