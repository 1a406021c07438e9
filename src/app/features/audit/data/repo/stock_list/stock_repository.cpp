/*
 * Each stock-list call is built here: the query parameters are assembled, the request goes to the
 * shared ApiService, and the reply envelope is unwrapped where a list or an address is wanted.
 * Every coroutine copies api_ into a local before its first suspension and uses only that copy
 * afterwards.
 */
#include "features/audit/data/repo/stock_list/stock_repository.h"

#include "core/error/app_exception.h"
#include "core/service/http_client/media_type.h"

namespace stocura::stock_list {

namespace {
// Every query that is scoped to one stock taking starts from this single parameter.
QueryParams byStockTaking(int stockTakingId) {
    QueryParams query;
    query.add(QStringLiteral("stock_taking_id"), stockTakingId);
    return query;
}

// Each id is sent as its own key, made of the name and the position in brackets. For example, {4,
// 9} under group_ids gives group_ids[0]=4 and group_ids[1]=9. A list that is none adds nothing,
// and so does an empty list.
void addIndexed(QueryParams& query, const QString& name, const std::optional<std::vector<int>>& ids) {
    if (!ids) return;
    for (std::size_t i = 0; i < ids->size(); ++i)
        query.add(name + QLatin1Char('[') + QString::number(i) + QLatin1Char(']'), (*ids)[i]);
}
}  // namespace

StockRepository::StockRepository(std::shared_ptr<ApiService> api) : api_(std::move(api)) {}

QueryParams StockRepository::stocksQuery(int stockTakingId, int page, const std::optional<QString>& keyword,
                                         const std::optional<std::vector<int>>& groupIds,
                                         const std::optional<std::vector<int>>& locationIds) {
    QueryParams query = byStockTaking(stockTakingId);
    query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), kPageSize);
    // An empty keyword is treated the same as none, so the service never gets a bare keyword
    // parameter.
    if (keyword && !keyword->isEmpty()) query.add(QStringLiteral("keyword"), *keyword);
    addIndexed(query, QStringLiteral("group_ids"), groupIds);
    addIndexed(query, QStringLiteral("location_ids"), locationIds);
    return query;
}

QCoro::Task<StocksResponse> StockRepository::fetchStocks(int stockTakingId, int page, std::optional<QString> keyword,
                                                         std::optional<std::vector<int>> groupIds,
                                                         std::optional<std::vector<int>> locationIds) {
    QueryParams query = stocksQuery(stockTakingId, page, keyword, groupIds, locationIds);
    // After this copy, the coroutine holds its own reference to the service and no longer reads
    // the repository's member across the suspension.
    const auto api = api_;
    co_return co_await api->getStocks<StocksResponse>(std::move(query));
}

QCoro::Task<std::vector<StockLocation>> StockRepository::fetchLocations(int stockTakingId) {
    const auto api = api_;
    QueryParams query = byStockTaking(stockTakingId);
    auto reply = co_await api->getLocations<StockLocation>(std::move(query));
    // A reply with no data gives an empty list rather than a failure.
    co_return reply.data ? std::move(*reply.data) : std::vector<StockLocation>{};
}

QCoro::Task<std::vector<NamedEntity>> StockRepository::fetchGroups(int stockTakingId) {
    const auto api = api_;
    QueryParams query = byStockTaking(stockTakingId);
    auto reply = co_await api->getGroups<NamedEntity>(std::move(query));
    co_return reply.data ? std::move(*reply.data) : std::vector<NamedEntity>{};
}

QCoro::Task<ApiResponse<json::Json>> StockRepository::deleteStocks(std::vector<int> ids) {
    const auto api = api_;
    // Each id is widened to the service's id type, element by element.
    co_return co_await api->deleteStocks(std::vector<ApiService::Id>(ids.begin(), ids.end()));
}

QCoro::Task<QString> StockRepository::uploadStockImage(QString path, int stockId) {
    const auto api = api_;
    std::vector<FilePart> files;
    FilePart part = FilePart::fromPath(path);
    // The media type is chosen from the extension of the file name.
    part.contentType = mediaTypeFor(part.fileName);
    files.push_back(std::move(part));
    const ApiResponse<json::Json> reply = co_await api->uploadStockImage(stockId, std::move(files));
    if (!reply.data) throw AppException(QStringLiteral("Image URL not found in response"));
    // The address is read from the object carried as data. An absent image_url throws the same
    // AppException as an absent data field.
    const json::ObjectReader data(*reply.data, "$.data");
    const std::optional<QString> url = data.optionalString("image_url");
    if (!url) throw AppException(QStringLiteral("Image URL not found in response"));
    co_return QString(*url);
}

}  // namespace stocura::stock_list
