#pragma once

#include <QString>

#include "core/data/json/json_reader.h"
#include "features/my_account/data/models/account_organization.h"

namespace stocura::account {

// Who sent an invitation.
struct InvitationSender {
    int id = 0;
    QString name;
    QString email;

    static InvitationSender fromJson(const json::ObjectReader& reader);
    json::Json toJson() const;

    bool operator==(const InvitationSender&) const = default;
};

// A pending invitation into an organisation; every key is required.
struct AccountInvitation {
    int id = 0;
    QString token;  // names the invitation in the accept request
    Organization organization;
    Role role;
    InvitationSender invitedBy;
    QString expiresAt;  // as the service writes it

    static AccountInvitation fromJson(const json::ObjectReader& reader);
    json::Json toJson() const;

    bool operator==(const AccountInvitation&) const = default;
};

// The data of an accepted invitation.
struct AcceptedInvitationData {
    Organization organization;

    static AcceptedInvitationData fromJson(const json::ObjectReader& reader);
    json::Json toJson() const;

    bool operator==(const AcceptedInvitationData&) const = default;
};

}  // namespace stocura::account
