#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace stocura::standin {

using Json = nlohmann::ordered_json;

// A request the service refuses. Thrown by handlers; the router rolls the
// request's transaction back and answers with the status and body.
class RequestError : public std::runtime_error {
public:
    RequestError(int status, std::string message, Json data = nullptr);

    int status() const { return status_; }
    // {"response": {"status": "error", "message": ...}, "data": ...}
    Json body() const;

    static RequestError notFound(const std::string& what);  // "<what> not found."
    static RequestError unprocessable(const std::string& message);
    static RequestError unauthenticated();

private:
    int status_;
    Json data_;
};

// Form-validation errors by field, in the order found: 422 with
// data.errors and the first message as the envelope's message.
class ValidationErrors {
public:
    void add(const std::string& field, const std::string& message);
    bool empty() const { return fields_.empty(); }
    // Throws RequestError when any error was added.
    void throwIfAny() const;

private:
    std::vector<std::pair<std::string, std::vector<std::string>>> fields_;
};

}  // namespace stocura::standin
