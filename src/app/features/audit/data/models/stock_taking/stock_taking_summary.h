#pragma once

#include <QString>

#include <optional>

#include "core/data/json/json_reader.h"

// Records of the stock-taking list. The account side has its own
// Organization; this namespace keeps them apart.
namespace stocura::stock_taking {

// Who imported a stock taking.
struct User {
    int id = 0;  // any number, fraction dropped
    QString name;

    bool operator==(const User&) const = default;
    static User fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

// The organisation a stock taking belongs to.
struct Organization {
    int id = 0;  // any number, fraction dropped
    QString name;

    bool operator==(const Organization&) const = default;
    static Organization fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

// One stock taking of the list.
struct StockTakingSummary {
    int id = 0;  // any number, fraction dropped
    QString code;
    std::optional<QString> importSource;
    std::optional<QString> originalFilename;
    std::optional<QString> googleSheetLink;
    std::optional<QString> filePath;
    QString createdAt;  // ISO-8601 as the service writes it
    std::optional<User> user;
    std::optional<Organization> organization;

    bool operator==(const StockTakingSummary&) const = default;
    static StockTakingSummary fromJson(const json::ObjectReader& json);
    json::Json toJson() const;
};

}  // namespace stocura::stock_taking
