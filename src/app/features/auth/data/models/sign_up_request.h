#pragma once

#include <QString>

#include "core/data/json/json_reader.h"

namespace stocura::auth {

// Body of the registration request. No text form: it carries passwords.
struct SignUpRequest {
    QString name;
    QString email;
    QString password;
    QString passwordConfirmation;

    json::Json toJson() const {
        json::Json out = json::Json::object();
        out["name"] = name.toStdString();
        out["email"] = email.toStdString();
        out["password"] = password.toStdString();
        out["password_confirmation"] = passwordConfirmation.toStdString();
        return out;
    }
};

}  // namespace stocura::auth
