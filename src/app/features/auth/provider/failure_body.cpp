/*
 * Sorts a captured failure by rethrowing it, keeps a transport error's JSON object body, and reads
 * the envelope message out of that object.
 */
#include "features/auth/provider/failure_body.h"

#include "core/data/models/response_wrapper.h"
#include "core/service/http_client/http_failure.h"

namespace stocura::auth {

FailureBody FailureBody::of(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const HttpFailure& transport) {
        // A transport error with no response and one whose body is not a JSON object both end as
        // noObjectBody.
        const json::Json* object = transport.response() ? transport.response()->body.object() : nullptr;
        if (!object) return {Kind::noObjectBody, std::nullopt};
        return {Kind::objectBody, *object};
    } catch (...) {
        return {Kind::notTransport, std::nullopt};
    }
}

std::optional<QString> FailureBody::envelopeMessage() const {
    if (!object) return std::nullopt;
    // A missing "response" key or a malformed envelope gives none instead of an escaping read
    // error.
    try {
        const json::ObjectReader reader(*object);
        return ResponseWrapper::fromJson(
                   json::ObjectReader(reader.requireKey("response"), reader.childPath("response")))
            .message;
    } catch (const json::JsonReadError&) {
        return std::nullopt;
    }
}

}  // namespace stocura::auth
