/*
 * Converts invitation records to and from JSON. fromJson reads each key through the reader's
 * required getters, and nested Organization, Role and InvitationSender objects go through their
 * own fromJson. toJson writes the same snake_case keys back, so a record read and then written
 * keeps its key names.
 */
#include "features/my_account/data/models/account_invitation.h"

namespace stocura::account {

InvitationSender InvitationSender::fromJson(const json::ObjectReader& reader) {
    // Brace initialisation follows field order: id, name, email.
    return {reader.requiredNumberAsInt("id"), reader.requiredString("name"), reader.requiredString("email")};
}

json::Json InvitationSender::toJson() const {
    json::Json out = json::Json::object();
    out["id"] = id;
    out["name"] = name.toStdString();
    out["email"] = email.toStdString();
    return out;
}

AccountInvitation AccountInvitation::fromJson(const json::ObjectReader& reader) {
    AccountInvitation out;
    out.id = reader.requiredNumberAsInt("id");
    out.token = reader.requiredString("token");
    // Nested objects are parsed by handing the nested type's fromJson to requiredObject.
    out.organization = reader.requiredObject<Organization>("organization", &Organization::fromJson);
    out.role = reader.requiredObject<Role>("role", &Role::fromJson);
    out.invitedBy = reader.requiredObject<InvitationSender>("invited_by", &InvitationSender::fromJson);
    // expires_at stays as text and is never parsed into a time here.
    out.expiresAt = reader.requiredString("expires_at");
    return out;
}

json::Json AccountInvitation::toJson() const {
    json::Json out = json::Json::object();
    out["id"] = id;
    out["token"] = token.toStdString();
    out["organization"] = organization.toJson();
    out["role"] = role.toJson();
    out["invited_by"] = invitedBy.toJson();
    out["expires_at"] = expiresAt.toStdString();
    return out;
}

AcceptedInvitationData AcceptedInvitationData::fromJson(const json::ObjectReader& reader) {
    // Only the organization key is read from this reply.
    return {reader.requiredObject<Organization>("organization", &Organization::fromJson)};
}

json::Json AcceptedInvitationData::toJson() const {
    json::Json out = json::Json::object();
    out["organization"] = organization.toJson();
    return out;
}

}  // namespace stocura::account
