#pragma once

#include <QString>

#include <optional>

#include "core/data/json/json_reader.h"
#include "features/my_account/data/models/account_organization.h"

namespace stocura::account {

// The signed-in user's profile.
struct UserProfile {
    int id = 0;
    QString name;
    QString email;
    QString username;
    QString userType;                 // stored, shown nowhere
    std::optional<QString> avatar;    // URL of the avatar image
    std::optional<QString> provider;  // stored, shown nowhere
    std::optional<Organization> organization;
    std::optional<Role> role;

    // Strict: "id" any number (fraction dropped); the four texts required;
    // the optional keys give none when missing or null and fail with another
    // type. Other keys are ignored.
    static UserProfile fromJson(const json::ObjectReader& reader);
    // The nine keys in order, absent values as null.
    json::Json toJson() const;

    bool operator==(const UserProfile&) const = default;
};

}  // namespace stocura::account
