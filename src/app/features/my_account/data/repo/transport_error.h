#pragma once

#include "core/error/api_exception.h"

namespace stocura {

class HttpFailure;

namespace account {

// A transport error as the account repositories raise it: the reply's
// status; the message and code of the body's "response" object, else of the
// body itself, else "Request failed" (codes only when they are texts). Without
// an object body, the client's own message, or "Request failed" when it has
// none (or, with blankIsNone, only blank text).
ApiException wrapTransportError(const HttpFailure& failure, bool blankIsNone = false);

}  // namespace account
}  // namespace stocura
