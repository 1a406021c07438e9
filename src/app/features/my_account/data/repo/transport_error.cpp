/*
 * Builds the ApiException for a failed request from its status and, when present, the message and
 * code found in the error body.
 */
#include "features/my_account/data/repo/transport_error.h"

#include "core/service/http_client/http_failure.h"

namespace stocura::account {

namespace {

const QString kRequestFailed = QStringLiteral("Request failed");

// A missing key or a non-text value gives none, so a numeric code is dropped.
std::optional<QString> textAt(const json::Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return json::toQString(*it);
}

}  // namespace

ApiException wrapTransportError(const HttpFailure& failure, bool blankIsNone) {
    std::optional<int> status;
    if (failure.response()) status = failure.response()->statusCode;
    const json::Json* body = failure.response() ? failure.response()->body.object() : nullptr;
    if (body) {
        const auto header = body->find("response");
        if (header != body->end() && header->is_object()) {
            if (auto message = textAt(*header, "message"))
                return ApiException(*message, status, textAt(*header, "code"));
        }
        // Example: the body {"response":{"code":"E1"},"message":"m"} has no header message. It
        // therefore gives "m" with the body's own code, and E1 is lost.
        if (auto message = textAt(*body, "message")) return ApiException(*message, status, textAt(*body, "code"));
        // An object body without any message ignores the client's own message.
        return ApiException(kRequestFailed, status);
    }
    const std::optional<QString>& own = failure.message();
    if (!own || (blankIsNone && own->trimmed().isEmpty())) return ApiException(kRequestFailed, status);
    return ApiException(*own, status);
}

}  // namespace stocura::account
