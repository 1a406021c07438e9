// Stock takings: the list, imports from a CSV file, re-imports, deletion and
// the column mapping that turns a sheet into a stock list.
#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "http/router.h"
#include "import/stock_import.h"
#include "store/clock.h"
#include "store/stock_store.h"

namespace stocura::standin {

namespace {
// Shown for every Google Sheet import, whether the method comes as JSON or as a form field,
// because only uploaded CSV files can be read here.
const char* const kNoNetwork =
    "The stand-in service cannot fetch Google Sheet links (it has no network). Download the sheet as CSV and "
    "import the file.";

// Pads the id to at least four digits after the prefix: id 7 gives "ST-0007" and id 12345 gives
// "ST-12345". The 32-char buffer leaves room for any 64-bit id.
std::string codeFor(const char* prefix, std::int64_t id) {
    char text[32];
    std::snprintf(text, sizeof text, "%s-%04lld", prefix, static_cast<long long>(id));
    return text;
}

// The uploaded sheet of an import or update; a Google Sheet link is refused.
std::pair<UploadedFile, CsvTable> importedSheet(RequestContext& context) {
    // A JSON body can never carry a file, so this branch only reports errors and always ends by
    // throwing. It throws field errors first, and kNoNetwork when the body passed validation.
    if (!context.isMultipart()) {
        const Json body = context.jsonBody();
        ValidationErrors errors;
        BodyFields fields(body, errors);
        const auto method = fields.requiredText("import_method");
        const auto link = fields.optionalText("google_sheet_link");
        fields.optionalBoolean("preserve_unmatched_stocks");
        if (method && *method == "google_sheet" && !link)
            errors.add("google_sheet_link", "The google sheet link field is required.");
        if (method && *method != "google_sheet" && *method != "file")
            errors.add("import_method", "The selected import method is invalid.");
        // A JSON request that names the file method is refused as though the upload were absent.
        if (method && *method == "file") errors.add("stock_file", "The stock file field is required.");
        errors.throwIfAny();
        throw RequestError::unprocessable(kNoNetwork);
    }
    ValidationErrors errors;
    // In a multipart form a google_sheet method is refused at once, before the file is looked at.
    const auto method = context.formField("import_method");
    if (!method)
        errors.add("import_method", "The import method field is required.");
    else if (*method == "google_sheet")
        throw RequestError::unprocessable(kNoNetwork);
    else if (*method != "file")
        errors.add("import_method", "The selected import method is invalid.");
    const auto file = context.file("stock_file");
    if (!file) errors.add("stock_file", "The stock file field is required.");
    // Method and file errors are both collected before throwIfAny, so one reply can report both.
    errors.throwIfAny();
    return {*file, readStockFile(*file)};
}

// Keeps letters, digits, '.', '-' and '_' and turns every other byte into '_'. For example, "my
// list (2).csv" becomes "my_list__2_.csv", and an empty name gives "stock_list.csv".
std::string safeFileName(const std::string& name) {
    std::string out;
    for (char c : name)
        out += (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_') ? c : '_';
    return out.empty() ? std::string("stock_list.csv") : out;
}

// Lists only the caller's own stock takings, newest (highest id) first. The LEFT JOIN gives a null
// organization for a user without one, and google_sheet_link is always null because only file
// imports are stored.
Reply list(RequestContext& context) {
    SQLite::Statement query(context.db(),
                            "SELECT t.id, t.code, t.import_source, t.original_filename, t.file_path, t.created_at, "
                            "u.id, u.name, o.id, o.name FROM stock_takings t JOIN users u ON u.id = t.user_id "
                            "LEFT JOIN organizations o ON o.id = u.organization_id WHERE t.user_id = ? "
                            "ORDER BY t.id DESC");
    query.bind(1, context.userId());
    Json list = Json::array();
    while (query.executeStep())
        list.push_back(
            {{"id", query.getColumn(0).getInt64()},
             {"code", query.getColumn(1).getString()},
             {"import_source", query.getColumn(2).getString()},
             {"original_filename", query.getColumn(3).isNull() ? Json(nullptr) : Json(query.getColumn(3).getString())},
             {"google_sheet_link", nullptr},
             {"file_path", query.getColumn(4).isNull() ? Json(nullptr) : Json(query.getColumn(4).getString())},
             {"created_at", query.getColumn(5).getString()},
             {"user", {{"id", query.getColumn(6).getInt64()}, {"name", query.getColumn(7).getString()}}},
             {"organization", query.getColumn(8).isNull() ? Json(nullptr)
                                                          : Json{{"id", query.getColumn(8).getInt64()},
                                                                 {"name", query.getColumn(9).getString()}}}});
    return Reply::envelope("Stock takings retrieved successfully.", list);
}

// importedSheet runs before any write, so a refused upload inserts nothing. Everything after runs
// inside the request's transaction from StandinService, so a failure in storeSheet also undoes the
// inserted row.
Reply create(RequestContext& context) {
    const auto [file, table] = importedSheet(context);
    // The code is inserted empty because it is derived from the row id, which exists only after
    // the insert.
    SQLite::Statement insert(context.db(),
                             "INSERT INTO stock_takings(user_id, code, import_source, original_filename, headers, "
                             "created_at) VALUES (?, '', 'file', ?, '[]', ?)");
    insert.bind(1, context.userId());
    insert.bind(2, file.fileName);
    insert.bind(3, nowIso());
    insert.exec();
    const std::int64_t id = context.db().getLastInsertRowid();
    // Sets the code and a file path under the new id: id 3 gives "ST-0003" and
    // "stock-takings/3/stock_list.csv".
    SQLite::Statement name(context.db(), "UPDATE stock_takings SET code = ?, file_path = ? WHERE id = ?");
    name.bind(1, codeFor("ST", id));
    name.bind(2, "stock-takings/" + std::to_string(id) + "/" + safeFileName(file.fileName));
    name.bind(3, id);
    name.exec();
    storeSheet(context.db(), id, table);
    return Reply::envelope("Stock taking imported successfully.", stockTakingDataJson(context.db(), id));
}

Reply update(RequestContext& context) {
    // The ownership check runs before the upload is parsed, so another user's id fails without
    // reading the sheet. The code and creation time stay as they were.
    const std::int64_t id = requireOwnStockTaking(context.db(), context.userId(), context.pathId(0, "Stock taking"));
    const auto [file, table] = importedSheet(context);
    const auto preserve = context.formField("preserve_unmatched_stocks");
    SQLite::Statement change(context.db(),
                             "UPDATE stock_takings SET original_filename = ?, file_path = ?, preserve_unmatched = ? "
                             "WHERE id = ?");
    change.bind(1, file.fileName);
    change.bind(2, "stock-takings/" + std::to_string(id) + "/" + safeFileName(file.fileName));
    // Only "1" or "true" keep unmatched stocks; any other value or a missing field stores 0. The
    // field is read from the form only, since a JSON body never gets past importedSheet.
    change.bind(3, preserve && (*preserve == "1" || *preserve == "true") ? 1 : 0);
    change.bind(4, id);
    change.exec();
    storeSheet(context.db(), id, table);
    return Reply::envelope("Stock taking updated successfully.", stockTakingDataJson(context.db(), id));
}

Reply remove(RequestContext& context) {
    // Deletes only after the ownership check, and the reply carries no data.
    const std::int64_t id = requireOwnStockTaking(context.db(), context.userId(), context.pathId(0, "Stock taking"));
    SQLite::Statement remove(context.db(), "DELETE FROM stock_takings WHERE id = ?");
    remove.bind(1, id);
    remove.exec();
    return Reply::envelope("Stock taking deleted successfully.");
}

// Checks a column mapping against the headers saved at import, then hands it to applyMapping. The
// reply names the stock taking only by id and code.
Reply map(RequestContext& context) {
    const std::int64_t id = requireOwnStockTaking(context.db(), context.userId(), context.pathId(0, "Stock taking"));
    const Json body = context.jsonBody();
    SQLite::Statement query(context.db(), "SELECT headers, code FROM stock_takings WHERE id = ?");
    query.bind(1, id);
    query.executeStep();
    const auto headers = Json::parse(query.getColumn(0).getString()).get<std::vector<std::string>>();
    const std::string code = query.getColumn(1).getString();

    ValidationErrors errors;
    BodyFields fields(body, errors);
    // Reports a named column that is not among the headers but still returns it. This way every
    // unknown column is collected before throwIfAny, instead of failing on the first.
    auto known = [&](const std::string& key, const std::optional<std::string>& column) {
        if (column && std::find(headers.begin(), headers.end(), *column) == headers.end())
            errors.add(key, "The " + fieldLabel(key) + " \"" + *column + "\" is not a column of the file.");
        return column;
    };
    ColumnMapping mapping;
    const auto rfid = known("rfid_code_column", fields.requiredText("rfid_code_column"));
    const auto stockCode = known("stock_code_column", fields.requiredText("stock_code_column"));
    mapping.group = known("group_column", fields.optionalText("group_column"));
    mapping.location = known("location_column", fields.optionalText("location_column"));
    mapping.image = known("image_column", fields.optionalText("image_column"));
    mapping.soldout = known("sold_out_column", fields.optionalText("sold_out_column"));
    // Duplicates are dropped and the first order is kept: ["Size","Name","Size"] becomes
    // ["Size","Name"]. Each unknown entry is still reported every time it appears.
    if (const auto shown = fields.textList("showing_columns", false)) {
        for (const auto& column : *shown) {
            known("showing_columns", column);
            if (std::find(mapping.shown.begin(), mapping.shown.end(), column) == mapping.shown.end())
                mapping.shown.push_back(column);
        }
    }
    errors.throwIfAny();
    // The required columns are copied only after throwIfAny, so a mapping with any error never
    // reaches applyMapping.
    mapping.rfid = *rfid;
    mapping.stockCode = *stockCode;
    applyMapping(context.db(), id, mapping);
    Json reply;
    // Built by hand rather than through Reply::envelope, with the status and message nested under
    // "response".
    reply["response"] = {{"status", "success"}, {"message", "Columns mapped successfully."}};
    reply["data"] = {{"stock_taking", {{"id", id}, {"code", code}}}};
    return Reply::json(reply);
}
}  // namespace

// Each ([0-9]+) capture is what pathId(0) reads. Every route needs a signed-in user, so handle()
// authenticates before any handler runs.
void addStockTakingRoutes(Router& router) {
    using A = Router::Access;
    router.add("GET", "/api/stock-takings", A::SignedIn, list);
    router.add("POST", "/api/stock-takings", A::SignedIn, create);
    router.add("POST", "/api/stock-takings/([0-9]+)/update", A::SignedIn, update);
    router.add("DELETE", "/api/stock-takings/([0-9]+)", A::SignedIn, remove);
    router.add("POST", "/api/stock-takings/([0-9]+)/map", A::SignedIn, map);
}

}  // namespace stocura::standin
