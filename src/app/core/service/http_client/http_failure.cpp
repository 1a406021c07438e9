/*
 * Gives each failure kind its label and fixes HttpFailure's what() text at construction:
 * "HttpFailure [kind]", plus ": message" when one is set.
 */
#include "core/service/http_client/http_failure.h"

namespace stocura {

const char* toString(HttpFailureKind kind) {
    switch (kind) {
    case HttpFailureKind::connectionTimeout:
        return "connection timeout";
    case HttpFailureKind::sendTimeout:
        return "send timeout";
    case HttpFailureKind::receiveTimeout:
        return "receive timeout";
    case HttpFailureKind::badCertificate:
        return "bad certificate";
    case HttpFailureKind::badResponse:
        return "bad response";
    case HttpFailureKind::cancel:
        return "cancelled";
    case HttpFailureKind::connectionError:
        return "connection error";
    case HttpFailureKind::unknown:
        return "unknown";
    }
    // Reached only for a value outside the listed kinds.
    return "unknown";
}

HttpFailure::HttpFailure(HttpFailureKind kind, std::optional<QString> message, std::optional<HttpResponse> response,
                         std::exception_ptr cause, QUrl url)
    : kind_(kind),
      message_(std::move(message)),
      response_(std::move(response)),
      cause_(std::move(cause)),
      url_(std::move(url)) {
    // Built once, because what() is noexcept and returns a pointer into this member.
    what_ = std::string("HttpFailure [") + toString(kind_) + "]";
    if (message_) what_ += ": " + message_->toStdString();
}

bool HttpFailure::causedBySocketFailure() const {
    if (!cause_) return false;
    // Rethrowing is how an exception_ptr's type is tested. Any other exception gives false, and an
    // empty cause returns false before this.
    try {
        std::rethrow_exception(cause_);
    } catch (const SocketFailure&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace stocura
