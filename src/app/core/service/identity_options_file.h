#pragma once

#include <QString>

#include <stdexcept>

#include "plugins/identity.h"

namespace stocura {

class IdentityOptionsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The identity client's six options are a deployment setting: a JSON file in
// the data folder, checked against a schema built into the application.
class IdentityOptionsFile {
public:
    static constexpr const char* kFileName = "identity_options.json";

    // Reads and checks the file; fails with IdentityOptionsError (missing
    // file, invalid JSON, unknown or missing keys, empty values).
    static plugins::IdentityOptions load(const QString& path);
    static plugins::IdentityOptions parse(const QByteArray& json);
};

}  // namespace stocura
