#pragma once

#include <QString>

#include <exception>
#include <optional>

#include "core/data/json/json_reader.h"

namespace stocura::auth {

// A failure as the account holders read it themselves (they do not use the
// shared extractor): a transport error whose reply body is a JSON object, a
// transport error without such a body, or a failure of another kind (an
// unreadable reply, for example).
struct FailureBody {
    enum class Kind { objectBody, noObjectBody, notTransport };
    Kind kind = Kind::notTransport;
    std::optional<json::Json> object;  // set for objectBody

    static FailureBody of(std::exception_ptr failure);

    // The object's envelope message (response.message); none when the object
    // does not read as an envelope.
    std::optional<QString> envelopeMessage() const;
};

}  // namespace stocura::auth
