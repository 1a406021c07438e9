/*
 * Converts Organization and Role, which share an id-and-name shape, to and from JSON. Both write
 * through one helper, so their output carries the same two keys.
 */
#include "features/my_account/data/models/account_organization.h"

namespace stocura::account {

namespace {
json::Json idAndName(int id, const QString& name) {
    json::Json out = json::Json::object();
    out["id"] = id;
    out["name"] = name.toStdString();
    return out;
}
}  // namespace

Organization Organization::fromJson(const json::ObjectReader& reader) {
    // Braces fill id, then name, and both keys must be present.
    return {reader.requiredNumberAsInt("id"), reader.requiredString("name")};
}

json::Json Organization::toJson() const { return idAndName(id, name); }

Role Role::fromJson(const json::ObjectReader& reader) {
    return {reader.requiredNumberAsInt("id"), reader.requiredString("name")};
}

json::Json Role::toJson() const { return idAndName(id, name); }

}  // namespace stocura::account
