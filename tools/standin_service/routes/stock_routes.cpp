// The stock list of a stock taking: pages with keyword, group and location
// filters, its groups and locations, deletion and stock pictures.
#include <SQLiteCpp/SQLiteCpp.h>
#include <httplib.h>

#include "audit/selection.h"
#include "http/paging.h"
#include "http/router.h"
#include "import/stock_import.h"
#include "store/account_store.h"
#include "store/clock.h"
#include "store/stock_store.h"

namespace stocura::standin {

namespace {

// Requires stock_taking_id in the query and returns it only after requireOwnStockTaking has
// accepted it for the signed-in user.
std::int64_t stockTakingParameter(RequestContext& context) {
    ValidationErrors errors;
    if (!context.query("stock_taking_id")) errors.add("stock_taking_id", "The stock taking id field is required.");
    const std::int64_t id = context.queryInteger("stock_taking_id", 0, 1, INT64_MAX, errors);
    errors.throwIfAny();
    return requireOwnStockTaking(context.db(), context.userId(), id);
}

// Loads every stock of the stock taking and filters them in memory, so total counts the stocks
// left after filtering; pages default to 50.
Reply stocks(RequestContext& context) {
    const std::int64_t stockTakingId = stockTakingParameter(context);
    ValidationErrors errors;
    Page page;
    page.page = context.queryInteger("page", 1, 1, INT32_MAX, errors);
    page.perPage = context.queryInteger("per_page", 50, 1, Page::kMaxPerPage, errors);
    Selection selection;
    selection.groupIds = context.queryIds("group_ids", errors);
    selection.locationIds = context.queryIds("location_ids", errors);
    selection.keyword = context.query("keyword").value_or("");
    errors.throwIfAny();
    requireGroupsOf(context.db(), stockTakingId, selection.groupIds);
    requireLocationsOf(context.db(), stockTakingId, selection.locationIds);

    std::vector<StockRow> selected;
    for (auto& stock : loadStocks(context.db(), stockTakingId))
        if (selection.includes(stock)) selected.push_back(std::move(stock));
    page.total = static_cast<std::int64_t>(selected.size());
    Json items = Json::array();
    for (std::int64_t i = page.offset(); i < page.offset() + page.count(); ++i)
        items.push_back(stockItemJson(selected[static_cast<size_t>(i)]));
    Json body;
    body["response"] = {{"status", "success"}, {"message", "Stocks retrieved successfully."}};
    body["meta"] = page.meta();
    body["data"] = {{"headers", stockHeadersJson(context.db(), stockTakingId)}, {"stocks", items}};
    body["links"] = page.links(context.publicBase(), "/api/stocks");
    return Reply::json(body);
}

// Sorted by name and then by id, so groups with the same name keep a stable order.
Reply groups(RequestContext& context) {
    const std::int64_t stockTakingId = stockTakingParameter(context);
    SQLite::Statement query(context.db(),
                            "SELECT id, name FROM stock_groups WHERE stock_taking_id = ? ORDER BY name, id");
    query.bind(1, stockTakingId);
    Json list = Json::array();
    while (query.executeStep())
        list.push_back({{"id", query.getColumn(0).getInt64()}, {"name", query.getColumn(1).getString()}});
    return Reply::envelope("Groups retrieved successfully.", list);
}

// The LEFT JOIN keeps locations with no group, which get a null group, and a null location code is
// passed on as null.
Reply locations(RequestContext& context) {
    const std::int64_t stockTakingId = stockTakingParameter(context);
    SQLite::Statement query(context.db(),
                            "SELECT l.id, l.name, l.code, t.id, t.code, g.id, g.name FROM locations l "
                            "JOIN stock_takings t ON t.id = l.stock_taking_id LEFT JOIN stock_groups g ON g.id = "
                            "l.group_id WHERE l.stock_taking_id = ? ORDER BY l.name, l.id");
    query.bind(1, stockTakingId);
    Json list = Json::array();
    while (query.executeStep())
        list.push_back(
            {{"id", query.getColumn(0).getInt64()},
             {"name", query.getColumn(1).getString()},
             {"code", query.getColumn(2).isNull() ? Json(nullptr) : Json(query.getColumn(2).getString())},
             {"stock_taking", {{"id", query.getColumn(3).getInt64()}, {"code", query.getColumn(4).getString()}}},
             {"group", query.getColumn(5).isNull()
                           ? Json(nullptr)
                           : Json{{"id", query.getColumn(5).getInt64()}, {"name", query.getColumn(6).getString()}}}});
    return Reply::envelope("Locations retrieved successfully.", list);
}

// The stock's id when it is in one of the user's stock takings, else 404.
std::int64_t requireOwnStock(RequestContext& context, std::int64_t stockId) {
    // Ownership is checked through the stock's stock taking, and a missing stock gives the same
    // 404 as another user's stock.
    SQLite::Statement query(context.db(),
                            "SELECT 1 FROM stocks s JOIN stock_takings t ON t.id = s.stock_taking_id "
                            "WHERE s.id = ? AND t.user_id = ?");
    query.bind(1, stockId);
    query.bind(2, context.userId());
    if (!query.executeStep()) throw RequestError::notFound("Stock");
    return stockId;
}

// A JSON body supplies ids as an integer list; any other content type reads the form field ids[].
// An empty list with no other error is reported as missing.
Reply deleteStocks(RequestContext& context) {
    ValidationErrors errors;
    std::vector<std::int64_t> ids;
    const std::string type = context.http().get_header_value("Content-Type");
    // rfind at position 0 is a prefix test, so "application/json; charset=utf-8" also counts as
    // JSON.
    if (type.rfind("application/json", 0) == 0) {
        const Json body = context.jsonBody();
        if (auto list = BodyFields(body, errors).integerList("ids", true)) ids = *list;
    } else {
        for (const auto& text : context.formValues("ids[]")) {
            try {
                size_t used = 0;
                ids.push_back(std::stoll(text, &used));
                // stoll alone would accept "12a" as 12; comparing the characters used with the
                // length rejects it, and the first bad value ends the loop.
                if (used != text.size()) throw std::invalid_argument(text);
            } catch (const std::exception&) {
                errors.add("ids", "Each ids entry must be an integer.");
                break;
            }
        }
    }
    if (ids.empty() && errors.empty()) errors.add("ids", "The ids field is required.");
    errors.throwIfAny();
    // Ids are checked one at a time just before each delete, so an id that is not the user's stops
    // the request after the earlier ones are gone, and a repeated id fails on its second turn.
    for (const auto id : ids) {
        requireOwnStock(context, id);
        SQLite::Statement remove(context.db(), "DELETE FROM stocks WHERE id = ?");
        remove.bind(1, id);
        remove.exec();
    }
    return Reply::envelope(ids.size() == 1 ? "Stock deleted successfully." : "Stocks deleted successfully.",
                           {{"deleted", ids.size()}});
}

// Ownership is checked before validation, so a stock that is not the user's gives 404 even when
// the upload is missing; the picture's type comes from its bytes.
Reply uploadImage(RequestContext& context) {
    const std::int64_t stockId = requireOwnStock(context, context.pathId(0, "Stock"));
    ValidationErrors errors;
    const auto file = context.file("image");
    std::optional<std::string> type;
    if (!file)
        errors.add("image", "The image field is required.");
    else if (!(type = imageType(file->bytes)))
        errors.add("image", "The image field must be an image.");
    errors.throwIfAny();
    const std::string url = storeFile(context, "stocks", *file, *type);
    SQLite::Statement update(context.db(), "UPDATE stocks SET image = ?, updated_at = ? WHERE id = ?");
    update.bind(1, url);
    update.bind(2, nowIso());
    update.bind(3, stockId);
    update.exec();
    return Reply::envelope("Image uploaded successfully.", {{"image_url", url}});
}
}  // namespace

// Every stock, group and location route needs a signed-in user; GET and DELETE share /api/stocks
// and are told apart by method.
void addStockRoutes(Router& router) {
    using A = Router::Access;
    router.add("GET", "/api/stocks", A::SignedIn, stocks);
    router.add("DELETE", "/api/stocks", A::SignedIn, deleteStocks);
    router.add("POST", "/api/stocks/([0-9]+)/upload_image", A::SignedIn, uploadImage);
    router.add("GET", "/api/groups", A::SignedIn, groups);
    router.add("GET", "/api/locations", A::SignedIn, locations);
}

}  // namespace stocura::standin
