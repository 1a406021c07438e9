#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/service/http_client/http_response.h"

namespace stocura {

// Kinds of failure of the shared HTTP client; each maps to one text of the
// error extractor.
enum class HttpFailureKind {
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badCertificate,
    badResponse,  // the server answered with a status outside 200..299
    cancel,
    connectionError,
    unknown,
};

const char* toString(HttpFailureKind kind);

// A failure of the socket beneath a request (refused, reset, unreachable).
class SocketFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The failure of one request of the shared HTTP client. Carries the reply
// when the server answered.
class HttpFailure : public std::exception {
public:
    HttpFailure(HttpFailureKind kind, std::optional<QString> message, std::optional<HttpResponse> response = {},
                std::exception_ptr cause = {}, QUrl url = {});

    HttpFailureKind kind() const { return kind_; }
    // The client's own message; absent for some failures.
    const std::optional<QString>& message() const { return message_; }
    const std::optional<HttpResponse>& response() const { return response_; }
    // The lower-level error that caused it (a SocketFailure for socket errors).
    std::exception_ptr cause() const { return cause_; }
    bool causedBySocketFailure() const;
    const QUrl& url() const { return url_; }

    const char* what() const noexcept override { return what_.c_str(); }

private:
    HttpFailureKind kind_;
    std::optional<QString> message_;
    std::optional<HttpResponse> response_;
    std::exception_ptr cause_;
    QUrl url_;
    std::string what_;
};

}  // namespace stocura
