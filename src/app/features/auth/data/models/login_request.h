#pragma once

#include <QString>

#include "core/data/json/json_reader.h"

namespace stocura::auth {

// Body of the sign-in request. Deliberately without a text form: it carries
// the password.
struct LoginRequest {
    QString email;
    QString password;

    json::Json toJson() const {
        json::Json out = json::Json::object();
        out["email"] = email.toStdString();
        out["password"] = password.toStdString();
        return out;
    }
};

}  // namespace stocura::auth
