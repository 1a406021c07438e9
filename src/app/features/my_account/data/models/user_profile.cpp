/*
 * Reads and writes the signed-in user's profile as JSON under snake_case keys: reading goes
 * strictly through the object reader, and writing puts all nine keys in a fixed order.
 */
#include "features/my_account/data/models/user_profile.h"

#include "core/data/json/json_writing.h"

namespace stocura::account {

using json::textOrNull;

UserProfile UserProfile::fromJson(const json::ObjectReader& reader) {
    UserProfile out;
    out.id = reader.requiredNumberAsInt("id");
    out.name = reader.requiredString("name");
    out.email = reader.requiredString("email");
    out.username = reader.requiredString("username");
    out.userType = reader.requiredString("user_type");
    out.avatar = reader.optionalString("avatar");
    out.provider = reader.optionalString("provider");
    // Organization and role each go through their own fromJson, and only when the key holds a
    // value.
    out.organization = reader.optionalObject<Organization>("organization", &Organization::fromJson);
    out.role = reader.optionalObject<Role>("role", &Role::fromJson);
    return out;
}

json::Json UserProfile::toJson() const {
    json::Json out = json::Json::object();
    out["id"] = id;
    out["name"] = name.toStdString();
    out["email"] = email.toStdString();
    out["username"] = username.toStdString();
    out["user_type"] = userType.toStdString();
    out["avatar"] = textOrNull(avatar);
    out["provider"] = textOrNull(provider);
    // An absent organization or role is written as null rather than left out, so the written key
    // set never varies.
    out["organization"] = organization ? organization->toJson() : json::Json(nullptr);
    out["role"] = role ? role->toJson() : json::Json(nullptr);
    return out;
}

}  // namespace stocura::account
