#pragma once

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/data/json/json_reader.h"
#include "core/data/models/api_response.h"
#include "core/service/http_client/http_client.h"

namespace stocura {

// A request record that writes its own JSON body.
template <class Q>
concept JsonBody = requires(const Q& request) {
    { request.toJson() } -> std::convertible_to<json::Json>;
};

// The decoded body with the transport reply (status and headers).
using RawReply = HttpResponse;

// The export file's bytes with the transport reply.
struct ExportReply {
    QByteArray bytes;
    HttpResponse response;
};

// The typed client of the stock-audit service: one operation per endpoint.
// Operations build the request, send it through the shared client and read
// the reply; they catch nothing (transport failures arrive as HttpFailure
// after the client's hooks ran, unreadable replies as json::JsonReadError).
//
// Reply records belong to the features that use them, so the operations
// that read a record take its type: api.getHomeData<HomeData>(). A record
// reads itself with `static R fromJson(const json::ObjectReader&)`; a
// request record writes itself with `json::Json toJson() const`.
class ApiService {
public:
    // Ids, pages and page sizes: whole numbers as the service sends them,
    // never narrowed on the way to the request path.
    using Id = std::int64_t;

    ApiService(std::shared_ptr<HttpClient> client, std::optional<QString> baseUrl = std::nullopt);

    // Accounts.
    template <JsonRecord R, JsonBody Q>
    QCoro::Task<ApiResponse<R>> login(Q request) {
        co_return envelope<R>(co_await send(post("/api/auth/login", request.toJson())));
    }
    // `register` is a reserved word here.
    template <JsonBody Q>
    QCoro::Task<ApiResponse<json::Json>> registerUser(Q request) {
        co_return envelopeAsReceived(co_await send(post("/api/auth/register", request.toJson())));
    }
    QCoro::Task<ApiResponse<json::Json>> resendVerificationEmail(json::Json body);
    template <JsonRecord R, JsonBody Q>
    QCoro::Task<ApiResponse<R>> verifyEmail(Q request) {
        co_return envelope<R>(co_await send(post("/api/auth/verify-email/verify", request.toJson())));
    }
    QCoro::Task<ApiResponse<json::Json>> forgotPassword(json::Json body);
    template <JsonRecord R>
    QCoro::Task<ApiResponse<R>> verifyForgotPassword(json::Json body) {
        co_return envelope<R>(co_await send(post("/api/auth/forgot-password/verify", std::move(body))));
    }
    QCoro::Task<ApiResponse<json::Json>> resetPassword(json::Json body);
    // A cancelled token ends the request with the cancel failure.
    QCoro::Task<ApiResponse<json::Json>> logout(std::shared_ptr<CancelToken> cancelToken = nullptr);
    template <JsonRecord R>
    QCoro::Task<ApiResponse<R>> getProfile() {
        co_return envelope<R>(co_await send(get("/api/profile")));
    }
    QCoro::Task<ApiResponse<json::Json>> updateProfile(json::Json body);
    QCoro::Task<ApiResponse<json::Json>> uploadAvatar(std::vector<FilePart> files);
    QCoro::Task<ApiResponse<json::Json>> deleteProfile();
    template <JsonRecord R>
    QCoro::Task<ApiResponse<std::vector<R>>> getInvitations() {
        co_return envelopeList<R>(co_await send(get("/api/invitations")));
    }
    // The token is percent-encoded as one path segment.
    template <JsonRecord R>
    QCoro::Task<ApiResponse<R>> acceptInvitation(QString token) {
        co_return envelope<R>(co_await send(post("/api/invitations/" + pathSegment(token) + "/accept")));
    }

    // Home.
    template <JsonRecord R>
    QCoro::Task<ApiResponse<R>> getHomeData() {
        co_return envelope<R>(co_await send(get("/api/home")));
    }

    // Stock takings and stock lists.
    template <JsonRecord R>
    QCoro::Task<ApiResponse<std::vector<R>>> getStockTakings() {
        co_return envelopeList<R>(co_await send(get("/api/stock-takings")));
    }
    template <JsonRecord R>
    QCoro::Task<ApiResponse<R>> createStockTaking(json::Json body) {
        co_return envelope<R>(co_await send(post("/api/stock-takings", std::move(body))));
    }
    // Sends import_method "file" and one "stock_file" part per file.
    template <JsonRecord R>
    QCoro::Task<ApiResponse<R>> createStockTakingFromFile(std::vector<FilePart> files) {
        co_return envelope<R>(co_await send(fileImport(std::nullopt, std::move(files))));
    }
    template <JsonRecord R>
    QCoro::Task<ApiResponse<R>> updateStockTaking(Id id, json::Json body) {
        co_return envelope<R>(co_await send(post(idPath("/api/stock-takings/", id, "/update"), std::move(body))));
    }
    // Sends import_method "file", preserve_unmatched_stocks "1" and one "stock_file" part per file.
    template <JsonRecord R>
    QCoro::Task<ApiResponse<R>> updateStockTakingFromFile(Id id, std::vector<FilePart> files) {
        co_return envelope<R>(co_await send(fileImport(id, std::move(files))));
    }
    QCoro::Task<RawReply> deleteStockTaking(Id id);
    template <JsonRecord R, JsonBody Q>
    QCoro::Task<R> mapStockTaking(Id id, Q request) {
        co_return wholeBody<R>(co_await send(post(idPath("/api/stock-takings/", id, "/map"), request.toJson())));
    }
    template <JsonRecord R>
    QCoro::Task<R> getStocks(QueryParams query) {
        co_return wholeBody<R>(co_await send(get("/api/stocks", std::move(query))));
    }
    QCoro::Task<ApiResponse<json::Json>> deleteStocks(std::vector<Id> ids);
    QCoro::Task<ApiResponse<json::Json>> uploadStockImage(Id stockId, std::vector<FilePart> files);
    template <JsonRecord R>
    QCoro::Task<ApiResponse<std::vector<R>>> getLocations(QueryParams query) {
        co_return envelopeList<R>(co_await send(get("/api/locations", std::move(query))));
    }
    template <JsonRecord R>
    QCoro::Task<ApiResponse<std::vector<R>>> getGroups(QueryParams query) {
        co_return envelopeList<R>(co_await send(get("/api/groups", std::move(query))));
    }

    // Scans.
    template <JsonRecord R, JsonBody Q>
    QCoro::Task<ApiResponse<R>> createScan(Q request) {
        co_return envelope<R>(co_await send(post("/api/scans", request.toJson())));
    }
    template <JsonRecord R>
    QCoro::Task<ApiResponse<R>> getScanDetails(Id id, std::optional<QString> type, Id page, Id perPage) {
        QueryParams query;
        if (type) query.add("type", *type);
        query.add("page", page).add("per_page", perPage);
        co_return envelope<R>(co_await send(get(idPath("/api/scans/", id, ""), std::move(query))));
    }
    template <JsonRecord R>
    QCoro::Task<R> getStocksByLocationOrGroup(Id id, std::optional<Id> locationId, std::optional<Id> groupId, Id page) {
        QueryParams query;
        if (locationId) query.add("location_id", *locationId);
        if (groupId) query.add("group_id", *groupId);
        query.add("page", page).add("per_page", 10);
        co_return wholeBody<R>(
            co_await send(get(idPath("/api/scans/", id, "/by-locations-and-groups/stocks"), std::move(query))));
    }
    template <JsonRecord R>
    QCoro::Task<R> getStocksByType(Id id, std::optional<QString> type, Id page) {
        QueryParams query;
        if (type) query.add("type", *type);
        query.add("page", page).add("per_page", 100);
        co_return wholeBody<R>(co_await send(get(idPath("/api/scans/", id, "/by-stocks/stocks"), std::move(query))));
    }
    template <JsonRecord R>
    QCoro::Task<R> getUnknownRfids(Id id) {
        co_return wholeBody<R>(co_await send(get(idPath("/api/scans/", id, "/unknown-rfids"))));
    }
    template <JsonRecord R>
    QCoro::Task<ApiResponse<std::vector<R>>> getGroupSummary(Id id) {
        co_return envelopeList<R>(co_await send(get(idPath("/api/scans/", id, "/group-summary"))));
    }
    template <JsonRecord R>
    QCoro::Task<ApiResponse<std::vector<R>>> getLocationSummary(Id id) {
        co_return envelopeList<R>(co_await send(get(idPath("/api/scans/", id, "/location-summary"))));
    }
    template <JsonRecord R>
    QCoro::Task<ApiResponse<R>> getScanStatusSummary(Id id) {
        co_return envelope<R>(co_await send(get(idPath("/api/scans/", id, "/status-summary"))));
    }
    QCoro::Task<ExportReply> exportScan(Id id);

    // The base address of the requests: the service's own when given and
    // not blank (resolved against the client's when relative), else the client's.
    static QString combineBaseUrls(const QString& clientBase, const std::optional<QString>& serviceBase);
    QString baseUrl() const;

    // Reply conversions, shared with callers that read replies themselves.
    static const json::Json& requireObject(const HttpResponse& response);
    template <JsonRecord R>
    static ApiResponse<R> envelope(const HttpResponse& response) {
        return ApiResponse<R>::fromJson(requireObject(response), converters::record<R>());
    }
    template <JsonRecord R>
    static ApiResponse<std::vector<R>> envelopeList(const HttpResponse& response) {
        return ApiResponse<std::vector<R>>::fromJson(requireObject(response), converters::listOf<R>());
    }
    static ApiResponse<json::Json> envelopeAsReceived(const HttpResponse& response);
    template <JsonRecord R>
    static R wholeBody(const HttpResponse& response) {
        return R::fromJson(json::ObjectReader(requireObject(response)));
    }

    static QString pathSegment(const QString& text);

private:
    static QString idPath(const char* head, Id id, const char* tail);
    HttpRequest get(const QString& path, QueryParams query = {}) const;
    HttpRequest post(const QString& path, std::optional<json::Json> body = std::nullopt) const;
    HttpRequest multipart(const QString& path, std::vector<std::pair<QString, QString>> fields, const QString& partName,
                          std::vector<FilePart> files) const;
    // A new stock taking from a file, or (with an id) an update from one.
    HttpRequest fileImport(std::optional<Id> id, std::vector<FilePart> files) const;
    QCoro::Task<HttpResponse> send(HttpRequest request);

    std::shared_ptr<HttpClient> client_;
    std::optional<QString> baseUrl_;
};

}  // namespace stocura
