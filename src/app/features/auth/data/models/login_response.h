#pragma once

#include <QString>

#include <optional>

#include "core/data/json/json_reader.h"

namespace stocura::auth {

// Reply data of sign-in and of the e-mail confirmation. Every key may be
// missing or null; a key of another type fails the read.
struct LoginResponse {
    std::optional<QString> accessToken;
    std::optional<QString> tokenType;
    std::optional<bool> isEmailVerified;
    std::optional<bool> isCredentialValid;

    bool operator==(const LoginResponse&) const = default;

    static LoginResponse fromJson(const json::ObjectReader& reader);
    // All four keys, absent values as null.
    json::Json toJson() const;
    // Never shows the access token.
    QString toString() const;
};

}  // namespace stocura::auth
