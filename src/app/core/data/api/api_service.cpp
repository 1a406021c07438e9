/*
 * Builds one HTTP request per service endpoint and reads its reply. The private builders get, post
 * and multipart fill in a request's method, relative path, query and body. send puts the combined
 * base address in front of the path and passes the request to the shared HttpClient. Most replies
 * then pass through requireObject and are read as an ApiResponse envelope, as a whole record, or
 * as received. Each DELETE request starts from get and has its method overwritten.
 */
#include "core/data/api/api_service.h"

namespace stocura {

ApiService::ApiService(std::shared_ptr<HttpClient> client, std::optional<QString> baseUrl)
    : client_(std::move(client)), baseUrl_(std::move(baseUrl)) {}

// A blank or missing service base falls back to the client's. An absolute service base replaces
// it. A relative one is resolved against it: a client base ending in "/api/" with service base
// "v2" gives a base ending in "/api/v2".
QString ApiService::combineBaseUrls(const QString& clientBase, const std::optional<QString>& serviceBase) {
    if (!serviceBase || serviceBase->trimmed().isEmpty()) return clientBase;
    const QUrl url(*serviceBase);
    if (!url.isRelative()) return url.toString();
    return QUrl(clientBase).resolved(url).toString();
}

QString ApiService::baseUrl() const { return combineBaseUrls(client_->options().baseUrl, baseUrl_); }

// QUrl::toPercentEncoding also encodes "/", so "a/b c" becomes "a%2Fb%20c" and a token cannot add
// path segments.
QString ApiService::pathSegment(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

// ("/api/stocks/", 7, "/upload_image") gives "/api/stocks/7/upload_image". The 64-bit id is
// written in full.
QString ApiService::idPath(const char* head, Id id, const char* tail) {
    return QString::fromLatin1(head) + QString::number(id) + QString::fromLatin1(tail);
}

HttpRequest ApiService::get(const QString& path, QueryParams query) const {
    HttpRequest request;
    request.method = "GET";
    request.path = path;
    request.query = std::move(query);
    return request;
}

HttpRequest ApiService::post(const QString& path, std::optional<json::Json> body) const {
    HttpRequest request;
    request.method = "POST";
    request.path = path;
    // Without a body the request keeps its default body, so a post such as logout sends none.
    if (body) request.body = json::Json(std::move(*body));
    return request;
}

HttpRequest ApiService::multipart(const QString& path, std::vector<std::pair<QString, QString>> fields,
                                  const QString& partName, std::vector<FilePart> files) const {
    MultipartBody body;
    body.fields = std::move(fields);
    // Every file becomes its own part under the same name: two files give two "stock_file" parts.
    for (auto& file : files) body.files.emplace_back(partName, std::move(file));
    HttpRequest request;
    request.method = "POST";
    request.path = path;
    request.body = std::move(body);
    return request;
}

HttpRequest ApiService::fileImport(std::optional<Id> id, std::vector<FilePart> files) const {
    std::vector<std::pair<QString, QString>> fields{{QStringLiteral("import_method"), QStringLiteral("file")}};
    // Without an id the file creates a stock taking at the collection path. With one,
    // preserve_unmatched_stocks is added and the request goes to that taking's "/update" path.
    if (!id)
        return multipart(QStringLiteral("/api/stock-takings"), std::move(fields), QStringLiteral("stock_file"),
                         std::move(files));
    fields.emplace_back(QStringLiteral("preserve_unmatched_stocks"), QStringLiteral("1"));
    return multipart(idPath("/api/stock-takings/", *id, "/update"), std::move(fields), QStringLiteral("stock_file"),
                     std::move(files));
}

QCoro::Task<HttpResponse> ApiService::send(HttpRequest request) {
    // Trailing slashes are cut so that a base ending in "/" and a path starting with "/" do not
    // join as "//".
    QString base = baseUrl();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    request.path = base + request.path;
    co_return co_await client_->send(std::move(request));
}

// The checks run in order: no body, a JSON parse error, a text body, then a JSON value that is not
// an object. Each message starts with "$", the root path.
const json::Json& ApiService::requireObject(const HttpResponse& response) {
    const ResponseBody& body = response.body;
    if (body.isNone()) throw json::JsonReadError("$: the reply has no body");
    if (body.jsonError) throw json::JsonReadError("$: " + *body.jsonError);
    const json::Json* value = body.json();
    if (!value) throw json::JsonReadError("$: expected a JSON object, found text");
    if (!value->is_object()) throw json::JsonReadError("$: expected an object, found " + json::typeName(*value));
    return *value;
}

ApiResponse<json::Json> ApiService::envelopeAsReceived(const HttpResponse& response) {
    return ApiResponse<json::Json>::fromJson(requireObject(response), converters::asReceived());
}

QCoro::Task<ApiResponse<json::Json>> ApiService::resendVerificationEmail(json::Json body) {
    co_return envelopeAsReceived(co_await send(post("/api/auth/verify-email/send", std::move(body))));
}

QCoro::Task<ApiResponse<json::Json>> ApiService::forgotPassword(json::Json body) {
    co_return envelopeAsReceived(co_await send(post("/api/auth/forgot-password", std::move(body))));
}

QCoro::Task<ApiResponse<json::Json>> ApiService::resetPassword(json::Json body) {
    co_return envelopeAsReceived(co_await send(post("/api/auth/reset-password", std::move(body))));
}

QCoro::Task<ApiResponse<json::Json>> ApiService::logout(std::shared_ptr<CancelToken> cancelToken) {
    HttpRequest request = post("/api/logout");
    request.cancelToken = std::move(cancelToken);
    co_return envelopeAsReceived(co_await send(std::move(request)));
}

QCoro::Task<ApiResponse<json::Json>> ApiService::updateProfile(json::Json body) {
    co_return envelopeAsReceived(co_await send(post("/api/profile/update", std::move(body))));
}

QCoro::Task<ApiResponse<json::Json>> ApiService::uploadAvatar(std::vector<FilePart> files) {
    co_return envelopeAsReceived(co_await send(multipart("/api/profile/avatar", {}, "avatar", std::move(files))));
}

QCoro::Task<ApiResponse<json::Json>> ApiService::deleteProfile() {
    HttpRequest request = get("/api/profile");
    request.method = "DELETE";
    co_return envelopeAsReceived(co_await send(std::move(request)));
}

// The reply is returned without requireObject, so an empty or non-JSON body is not an error here.
QCoro::Task<RawReply> ApiService::deleteStockTaking(Id id) {
    HttpRequest request = get(idPath("/api/stock-takings/", id, ""));
    request.method = "DELETE";
    co_return co_await send(std::move(request));
}

QCoro::Task<ApiResponse<json::Json>> ApiService::deleteStocks(std::vector<Id> ids) {
    FormBody form;
    // Each id becomes a repeated "ids[]" form field in the DELETE body. An empty list sends an
    // empty form.
    for (Id id : ids) form.fields.emplace_back(QStringLiteral("ids[]"), QString::number(id));
    HttpRequest request = get("/api/stocks");
    request.method = "DELETE";
    request.body = std::move(form);
    co_return envelopeAsReceived(co_await send(std::move(request)));
}

QCoro::Task<ApiResponse<json::Json>> ApiService::uploadStockImage(Id stockId, std::vector<FilePart> files) {
    co_return envelopeAsReceived(
        co_await send(multipart(idPath("/api/stocks/", stockId, "/upload_image"), {}, "image", std::move(files))));
}

QCoro::Task<ExportReply> ApiService::exportScan(Id id) {
    HttpRequest request = get(idPath("/api/scans/", id, "/export"));
    // The reply is kept as raw bytes, capped at ReplyLimits::kExport.
    request.responseType = ResponseType::bytes;
    request.maxReplyBytes = ReplyLimits::kExport;
    HttpResponse response = co_await send(std::move(request));
    const QByteArray* bytes = response.body.bytes();
    // A reply without bytes is reported with JsonReadError, the same error type the JSON
    // operations throw.
    if (!bytes) throw json::JsonReadError("$: the export reply has no body");
    ExportReply out{*bytes, response};
    co_return out;
}

}  // namespace stocura
