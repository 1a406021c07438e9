#pragma once

#include <QString>

#include "core/data/json/json_reader.h"

namespace stocura::auth {

// Reply data of the password-reset code check: the reset token that
// authorises the new password. Both keys are required texts. No text form:
// it carries the token.
struct ForgotPasswordVerifyResponse {
    QString token;
    QString expiresAt;  // as the service sent it; not used

    static ForgotPasswordVerifyResponse fromJson(const json::ObjectReader& reader) {
        return {reader.requiredString("token"), reader.requiredString("expires_at")};
    }
    json::Json toJson() const {
        json::Json out = json::Json::object();
        out["token"] = token.toStdString();
        out["expires_at"] = expiresAt.toStdString();
        return out;
    }
};

}  // namespace stocura::auth
