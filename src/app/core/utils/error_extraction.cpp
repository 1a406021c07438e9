/*
 * Turns a failure into the text and code shown to the user. It reads JSON bodies that may carry
 * them inside a response envelope or at the top level.
 */
#include "core/utils/error_extraction.h"

#include "async/detached.h"
#include "core/error/api_exception.h"
#include "core/service/http_client/http_failure.h"

namespace stocura::Utils {

namespace {
std::optional<QString> textMember(const json::Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return json::toQString(*it);
}

std::optional<QString> envelopeThenTop(const json::Json& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    // The envelope wins: for {"response":{"message":"A"},"message":"B"} the result is A, while a
    // non-string value inside the envelope falls through to B.
    if (auto it = object.find("response"); it != object.end() && it->is_object())
        if (auto text = textMember(*it, key)) return text;
    return textMember(object, key);
}

QString httpFailureText(const HttpFailure& failure) {
    switch (failure.kind()) {
    case HttpFailureKind::connectionTimeout:
    case HttpFailureKind::sendTimeout:
    case HttpFailureKind::receiveTimeout:
        // All three timeout kinds share one text.
        return kTimeout;
    case HttpFailureKind::connectionError:
        return kNoConnection;
    default:
        break;
    }
    // Other kinds whose cause was a socket failure also count as no connection.
    if (failure.causedBySocketFailure()) return kNoConnection;

    QString message;
    const auto& response = failure.response();
    const json::Json* object = response ? response->body.object() : nullptr;
    if (object) {
        // A JSON body without a string message, in the envelope or at the top level, gives the
        // generic failure text.
        message = bodyMessage(*object).value_or(kRequestFailed);
    } else {
        message = failure.message().value_or(kRequestFailed);
    }
    // A 403 without a specific message becomes the permission text.
    if (response && response->statusCode == 403 && (message.isEmpty() || message == kRequestFailed))
        return kNoPermission;
    return message;
}
}  // namespace

std::optional<QString> bodyMessage(const json::Json& object) { return envelopeThenTop(object, "message"); }
std::optional<QString> bodyCode(const json::Json& object) { return envelopeThenTop(object, "code"); }

QString extractErrMsg(std::exception_ptr failure) {
    try {
        if (!failure) return kRequestFailed;
        std::rethrow_exception(failure);
    } catch (const HttpFailure& e) {
        return httpFailureText(e);
    } catch (const SocketFailure&) {
        return kNoConnection;
    } catch (const ApiException& e) {
        return e.message();
    } catch (...) {
        return describeException(std::current_exception());
    }
}

std::optional<QString> extractErrCode(std::exception_ptr failure) {
    try {
        if (!failure) return std::nullopt;
        std::rethrow_exception(failure);
    } catch (const ApiException& e) {
        return e.code();
    } catch (const HttpFailure& e) {
        // A failure with no response, or with a body that is not a JSON object, has no code.
        if (!e.response()) return std::nullopt;
        if (const json::Json* object = e.response()->body.object()) return bodyCode(*object);
        return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace stocura::Utils
