#pragma once

#include <QString>

#include "core/data/json/json_reader.h"

namespace stocura::account {

// The organisation a user belongs to, as the account replies give it; a
// different record from a stock taking's organisation.
struct Organization {
    int id = 0;
    QString name;

    // "id" any number (fraction dropped), "name" a text; both required.
    static Organization fromJson(const json::ObjectReader& reader);
    json::Json toJson() const;

    bool operator==(const Organization&) const = default;
};

// The user's role in that organisation; same shape.
struct Role {
    int id = 0;
    QString name;

    static Role fromJson(const json::ObjectReader& reader);
    json::Json toJson() const;

    bool operator==(const Role&) const = default;
};

}  // namespace stocura::account
