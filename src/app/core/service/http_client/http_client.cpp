/*
 * Sends one request through the shared transport and ends it as a reply or a thrown HttpFailure.
 * send resolves the address, lays the request's headers over the defaults and runs each onRequest
 * hook. The transport security may then refuse the address; otherwise a TransferOrder goes to
 * CurlTransport::perform. 2xx replies pass each onResponse hook and are returned. Any other
 * status, and any transport failure, runs each onError hook and is then thrown.
 */
#include "core/service/http_client/http_client.h"

#include <QLoggingCategory>

#include "core/service/http_client/transport_security.h"

Q_DECLARE_LOGGING_CATEGORY(lcTransport)

namespace stocura {

HttpClient::HttpClient(HttpClientOptions options, std::shared_ptr<CurlTransport> transport)
    : options_(std::move(options)), transport_(std::move(transport)) {}

void HttpClient::addInterceptor(std::shared_ptr<HttpInterceptor> interceptor) {
    interceptors_.push_back(std::move(interceptor));
}

QUrl HttpClient::resolve(const QString& path) const {
    const QUrl given(path);
    if (given.isValid() && !given.isRelative()) return given;
    QString base = options_.baseUrl;
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    if (path.isEmpty()) return QUrl(base);
    return QUrl(base + (path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path));
}

QByteArray HttpClient::encodedUrl(const QUrl& url, const QueryParams& query) {
    QUrl bare = url;
    bare.setFragment(QString());
    QByteArray out = bare.toEncoded();
    if (!query.empty()) out += (bare.hasQuery() ? '&' : '?') + query.encoded();
    return out;
}

ResponseBody HttpClient::decodeBody(const QByteArray& raw, const std::optional<QByteArray>& contentType,
                                    ResponseType type) {
    ResponseBody body;
    if (type == ResponseType::bytes) {
        body.value = raw;
        return body;
    }
    // A body of only whitespace leaves the value at its default for every type but bytes.
    if (raw.trimmed().isEmpty()) return body;
    // Parameters are cut off and case is folded: "Application/JSON; charset=utf-8" becomes
    // "application/json". With no header the type is empty, which never counts as JSON.
    const QByteArray mime = contentType.value_or(QByteArray()).split(';').first().trimmed().toLower();
    const bool isJson = mime == "application/json" || mime.endsWith("+json");
    if (type == ResponseType::json && isJson) {
        try {
            body.value = json::parse(raw);
            return body;
        } catch (const json::JsonReadError& e) {
            body.jsonError = e.what();
        } catch (...) {
            // Whatever else goes wrong while reading, the reply still takes
            // the client's way: a text body, and the failure for the reader.
            body.jsonError = "malformed JSON: the reply could not be read";
        }
    }
    // Reached for non-JSON replies, for plain requests and after a failed parse, with jsonError
    // kept for the reader.
    body.value = QString::fromUtf8(raw);
    return body;
}

QCoro::Task<> HttpClient::runErrorHooks(const HttpFailure& failure) {
    for (const auto& interceptor : interceptors_) co_await interceptor->onError(failure);
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request) {
    request.url = resolve(request.path);
    HeaderList headers = options_.defaultHeaders;
    // A request header replaces defaults of the same name, ignoring case, and goes last. A name
    // repeated in the request keeps only its last value.
    for (const auto& header : request.headers) {
        headers.removeIf([&](const auto& h) { return h.first.compare(header.first, Qt::CaseInsensitive) == 0; });
        headers.append(header);
    }
    request.headers = headers;
    // Set before the hooks, so onRequest may still change it.
    if (std::holds_alternative<FormBody>(request.body))
        request.setHeader("Content-Type", "application/x-www-form-urlencoded");
    else if (std::holds_alternative<MultipartBody>(request.body))
        request.setHeader("Content-Type", "multipart/form-data");

    for (const auto& interceptor : interceptors_) co_await interceptor->onRequest(request);

    std::optional<HttpFailure> failure;
    TransferOutcome outcome;
    // Checked after the hooks, so a url they rewrote is the one judged. A refused request still
    // runs the error hooks.
    if (transport_->security().rejectsBeforeSending(request.url)) {
        failure =
            HttpFailure(HttpFailureKind::badCertificate, QStringLiteral("The service host is only reached over HTTPS."),
                        std::nullopt, {}, request.url);
    } else {
        TransferOrder order;
        order.method = request.method;
        order.url = request.url;
        order.encodedUrl = encodedUrl(request.url, request.query);
        order.headers = request.headers;
        order.body = request.body;
        order.connectTimeout = request.connectTimeout.value_or(options_.connectTimeout);
        order.receiveTimeout = request.receiveTimeout.value_or(options_.receiveTimeout);
        order.maxReplyBytes = request.maxReplyBytes.value_or(
            request.responseType == ResponseType::bytes ? ReplyLimits::kImage : ReplyLimits::kJson);
        order.cancelToken = request.cancelToken;
        qCDebug(lcTransport).noquote() << request.method << order.encodedUrl;
        outcome = co_await transport_->perform(std::move(order));
        failure = std::move(outcome.failure);
    }

    if (!failure) {
        HttpResponse response;
        response.statusCode = outcome.statusCode;
        response.headers = std::move(outcome.headers);
        response.url = request.url;
        // Decoded before the status check, so a failing reply carries its body inside the
        // HttpFailure.
        response.body = decodeBody(outcome.body, response.header("Content-Type"), request.responseType);
        if (response.statusCode >= 200 && response.statusCode < 300) {
            for (const auto& interceptor : interceptors_) co_await interceptor->onResponse(response);
            co_return response;
        }
        const int status = response.statusCode;
        failure =
            HttpFailure(HttpFailureKind::badResponse, QStringLiteral("The server answered with status %1.").arg(status),
                        std::move(response), {}, request.url);
    }
    // A hook that throws ends send with its own error instead of this failure.
    co_await runErrorHooks(*failure);
    throw *failure;
}

QCoro::Task<HttpResponse> HttpClient::get(QString path, QueryParams query) {
    HttpRequest request;
    request.method = "GET";
    request.path = std::move(path);
    request.query = std::move(query);
    co_return co_await send(std::move(request));
}

}  // namespace stocura
