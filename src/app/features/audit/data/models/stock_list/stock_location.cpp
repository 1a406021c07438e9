/*
 * Reads and writes stock locations and the small records they refer to: NamedEntity holds an id
 * and a name, and StockTakingRef holds an id and an optional code. StockLocation::fromJson reads
 * its nested stock taking and group through objectOrNone, which tolerates values that are not
 * objects, and toJson writes null for those that are absent.
 */
#include "features/audit/data/models/stock_list/stock_location.h"

#include "core/data/json/json_writing.h"
#include "features/audit/data/models/stock_list/stock_item.h"

namespace stocura::stock_list {

namespace {
// An object under the key is read as T; anything else gives none.
template <class T>
std::optional<T> objectOrNone(const json::ObjectReader& json, const std::string& key) {
    const auto& raw = json.raw();
    auto it = raw.find(key);
    // An absent key, null, or a bare id number gives none instead of an error; an object is read
    // with its child path for errors.
    if (it == raw.end() || !it->is_object()) return std::nullopt;
    return T::fromJson(json::ObjectReader(*it, json.childPath(key)));
}
}  // namespace

// Example: id 4 with name "Rings" gives "NamedEntity(id: 4, name: Rings)".
QString NamedEntity::toString() const {
    return QStringLiteral("NamedEntity(id: ") + QString::number(id) + QStringLiteral(", name: ") + name +
           QStringLiteral(")");
}

NamedEntity NamedEntity::fromJson(const json::ObjectReader& json) {
    return NamedEntity{json.requiredNumberAsInt("id"), json.requiredString("name")};
}

json::Json NamedEntity::toJson() const {
    json::Json out = json::Json::object();
    out["id"] = id;
    out["name"] = name.toStdString();
    return out;
}

StockTakingRef StockTakingRef::fromJson(const json::ObjectReader& json) {
    return StockTakingRef{json.requiredNumberAsInt("id"), json.optionalString("code")};
}

json::Json StockTakingRef::toJson() const {
    json::Json out = json::Json::object();
    out["id"] = id;
    out["code"] = textOrNull(code);
    return out;
}

StockLocation StockLocation::fromJson(const json::ObjectReader& json) {
    StockLocation l;
    l.id = json.requiredNumberAsInt("id");
    // A missing or null name becomes an empty string, so toJson writes "" here and never null.
    l.name = json.optionalString("name").value_or(QString());
    l.code = json.optionalString("code");
    l.stockTaking = objectOrNone<StockTakingRef>(json, "stock_taking");
    l.group = objectOrNone<NamedEntity>(json, "group");
    return l;
}

json::Json StockLocation::toJson() const {
    json::Json out = json::Json::object();
    out["id"] = id;
    out["name"] = name.toStdString();
    out["code"] = textOrNull(code);
    // An absent stock taking or group is written as an explicit null, so the key is always
    // present.
    out["stock_taking"] = stockTaking ? stockTaking->toJson() : json::Json(nullptr);
    out["group"] = group ? group->toJson() : json::Json(nullptr);
    return out;
}

}  // namespace stocura::stock_list
