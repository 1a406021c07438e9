#pragma once

#include <QString>

#include <qcoro/qcorotask.h>
#include <chrono>
#include <memory>
#include <vector>

#include "core/service/http_client/curl_transport.h"
#include "core/service/http_client/http_interceptor.h"
#include "core/service/http_client/http_request.h"

namespace stocura {

struct HttpClientOptions {
    QString baseUrl;
    HeaderList defaultHeaders = {{"Accept", "application/json"}, {"Content-Type", "application/json"}};
    std::chrono::milliseconds connectTimeout{300'000};
    std::chrono::milliseconds receiveTimeout{300'000};
};

// The shared HTTP client: base address, default headers, time-outs, hooks,
// over a transport (the pinned adapter). A reply with a status outside
// 200..299 and every transport failure end in HttpFailure, after the error
// hooks ran.
class HttpClient {
public:
    HttpClient(HttpClientOptions options, std::shared_ptr<CurlTransport> transport);

    const HttpClientOptions& options() const { return options_; }
    CurlTransport& transport() { return *transport_; }
    std::shared_ptr<CurlTransport> sharedTransport() const { return transport_; }
    void addInterceptor(std::shared_ptr<HttpInterceptor> interceptor);

    QCoro::Task<HttpResponse> send(HttpRequest request);
    // GET on a path relative to the base address (or an absolute address).
    QCoro::Task<HttpResponse> get(QString path, QueryParams query = {});

    // The address a path goes to: absolute addresses stay, others are
    // appended to the base address.
    QUrl resolve(const QString& path) const;
    static QByteArray encodedUrl(const QUrl& url, const QueryParams& query);

    // Decodes a reply body: JSON when the reply says so (application/json or
    // +json) and the request did not ask for bytes or text.
    static ResponseBody decodeBody(const QByteArray& raw, const std::optional<QByteArray>& contentType,
                                   ResponseType type);

private:
    QCoro::Task<> runErrorHooks(const HttpFailure& failure);

    HttpClientOptions options_;
    std::shared_ptr<CurlTransport> transport_;
    std::vector<std::shared_ptr<HttpInterceptor>> interceptors_;
};

}  // namespace stocura
