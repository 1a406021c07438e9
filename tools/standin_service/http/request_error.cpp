/*
 * Builds the error envelope for a refused request, and gathers per-field validation messages into
 * a single 422 error.
 */
#include "http/request_error.h"

namespace stocura::standin {

RequestError::RequestError(int status, std::string message, Json data)
    : std::runtime_error(std::move(message)), status_(status), data_(std::move(data)) {}

Json RequestError::body() const {
    Json body;
    body["response"] = {{"status", "error"}, {"message", what()}};
    // data is left out entirely when it is null, so a plain 404 or 401 body holds only response.
    if (!data_.is_null()) body["data"] = data_;
    return body;
}

RequestError RequestError::notFound(const std::string& what) { return RequestError(404, what + " not found."); }

RequestError RequestError::unprocessable(const std::string& message) { return RequestError(422, message); }

RequestError RequestError::unauthenticated() { return RequestError(401, "Unauthenticated."); }

// Fields keep the order in which they were first seen. A repeated field appends to its existing
// list instead of adding a second entry.
void ValidationErrors::add(const std::string& field, const std::string& message) {
    for (auto& [name, messages] : fields_)
        if (name == field) {
            messages.push_back(message);
            return;
        }
    fields_.push_back({field, {message}});
}

void ValidationErrors::throwIfAny() const {
    if (fields_.empty()) return;
    Json errors = Json::object();
    for (const auto& [name, messages] : fields_) errors[name] = messages;
    // The envelope's message is the first message of the first field added; the full map goes
    // under data.errors.
    throw RequestError(422, fields_.front().second.front(), Json{{"errors", errors}});
}

}  // namespace stocura::standin
