#pragma once

#include <QString>

#include "core/data/json/json_reader.h"

namespace stocura::auth {

// Body of the e-mail confirmation: the address and the code as typed. No
// text form: it carries the one-time code.
struct VerifyEmailRequest {
    QString email;
    QString otp;

    json::Json toJson() const {
        json::Json out = json::Json::object();
        out["email"] = email.toStdString();
        out["otp"] = otp.toStdString();
        return out;
    }
};

}  // namespace stocura::auth
