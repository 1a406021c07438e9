/*
 * Reads and writes the records of the stock-taking list. StockTakingSummary::fromJson requires id,
 * code and created_at and reads the four import texts as optional. user and organization are read
 * through their own fromJson, each of which requires id and name. toJson writes every key back,
 * with required texts as texts and absent values as null.
 */
#include "features/audit/data/models/stock_taking/stock_taking_summary.h"

#include "core/data/json/json_writing.h"
#include "features/audit/data/models/stock_list/stock_item.h"

namespace stocura::stock_taking {

using json::recordOrNull;


namespace {
// Shared writer for User and Organization, since both are written as just id and name.
json::Json idAndName(int id, const QString& name) {
    json::Json out = json::Json::object();
    out["id"] = id;
    out["name"] = name.toStdString();
    return out;
}
}  // namespace

User User::fromJson(const json::ObjectReader& json) {
    return User{json.requiredNumberAsInt("id"), json.requiredString("name")};
}

json::Json User::toJson() const { return idAndName(id, name); }

Organization Organization::fromJson(const json::ObjectReader& json) {
    return Organization{json.requiredNumberAsInt("id"), json.requiredString("name")};
}

json::Json Organization::toJson() const { return idAndName(id, name); }

StockTakingSummary StockTakingSummary::fromJson(const json::ObjectReader& json) {
    StockTakingSummary s;
    s.id = json.requiredNumberAsInt("id");
    s.code = json.requiredString("code");
    s.importSource = json.optionalString("import_source");
    s.originalFilename = json.optionalString("original_filename");
    s.googleSheetLink = json.optionalString("google_sheet_link");
    s.filePath = json.optionalString("file_path");
    s.createdAt = json.requiredString("created_at");
    // A missing or null user gives none. A user object without a required id or name fails the
    // whole summary read.
    s.user = json.optionalObject<User>("user", &User::fromJson);
    s.organization = json.optionalObject<Organization>("organization", &Organization::fromJson);
    return s;
}

json::Json StockTakingSummary::toJson() const {
    json::Json out = json::Json::object();
    out["id"] = id;
    // code and created_at are always written as texts, never as null, because they are required on
    // read.
    out["code"] = code.toStdString();
    out["import_source"] = textOrNull(importSource);
    out["original_filename"] = textOrNull(originalFilename);
    out["google_sheet_link"] = textOrNull(googleSheetLink);
    out["file_path"] = textOrNull(filePath);
    out["created_at"] = createdAt.toStdString();
    out["user"] = recordOrNull(user);
    out["organization"] = recordOrNull(organization);
    return out;
}

}  // namespace stocura::stock_taking
