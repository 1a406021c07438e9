#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "http/request_error.h"
#include "standin_service.h"

namespace httplib {
struct Request;
}
namespace SQLite {
class Database;
}

namespace stocura::standin {

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;

    static Reply json(const Json& value, int status = 200);
    // {"response": {"status": "success", "message": message}, "data": data}
    static Reply envelope(const std::string& message, Json data = nullptr);
};

// One file part of a multipart body.
struct UploadedFile {
    std::string fileName;
    std::string contentType;
    std::string bytes;
};

// What a handler gets: the request, the database inside the request's
// transaction, the signed-in user, and the codes to mail once it commits.
class RequestContext {
public:
    RequestContext(const httplib::Request& request, SQLite::Database& db, std::vector<std::string> pathParams,
                   std::string publicBase, std::vector<MailedCode>& outbox);

    const httplib::Request& http() const { return request_; }
    SQLite::Database& db() { return db_; }
    const std::string& publicBase() const { return publicBase_; }

    std::int64_t userId() const { return *userId_; }
    void setUser(std::int64_t id, std::string tokenHash);
    const std::string& tokenHash() const { return tokenHash_; }

    void mail(MailedCode code) { outbox_.push_back(std::move(code)); }

    // The path's n-th captured id; a number too large for an id is no id (404).
    std::int64_t pathId(size_t n, const std::string& what) const;
    const std::string& pathText(size_t n) const { return pathParams_.at(n); }

    // The body as a JSON object: malformed JSON or another kind of value is 422.
    Json jsonBody() const;
    bool isMultipart() const;
    // A text field of a multipart or form-encoded body.
    std::optional<std::string> formField(const std::string& name) const;
    std::optional<UploadedFile> file(const std::string& name) const;
    // Every value of a form-encoded field (e.g. "ids[]"), in order.
    std::vector<std::string> formValues(const std::string& name) const;

    std::optional<std::string> query(const std::string& key) const;
    // An integer query parameter, checked: an absent one gives the fallback.
    std::int64_t queryInteger(const std::string& key, std::int64_t fallback, std::int64_t min, std::int64_t max,
                              ValidationErrors& errors) const;
    // Ids sent as "<name>[]" (repeated) or "<name>[<n>]", in the order sent.
    std::vector<std::int64_t> queryIds(const std::string& name, ValidationErrors& errors) const;

private:
    const httplib::Request& request_;
    SQLite::Database& db_;
    std::vector<std::string> pathParams_;
    std::string publicBase_;
    std::vector<MailedCode>& outbox_;
    std::optional<std::int64_t> userId_;
    std::string tokenHash_;
};

// Checks the fields of a JSON body; every problem goes to the errors, in
// the order checked, with Laravel-style messages.
class BodyFields {
public:
    BodyFields(const Json& body, ValidationErrors& errors) : body_(body), errors_(errors) {}

    std::optional<std::string> requiredText(const std::string& key);
    // Absent or null gives none; another type is an error.
    std::optional<std::string> optionalText(const std::string& key);
    std::optional<std::int64_t> requiredInteger(const std::string& key);
    // Absent or null gives an empty list when not required.
    std::optional<std::vector<std::int64_t>> integerList(const std::string& key, bool required);
    std::optional<std::vector<std::string>> textList(const std::string& key, bool required);
    std::optional<bool> optionalBoolean(const std::string& key);

private:
    const Json* present(const std::string& key) const;
    const Json& body_;
    ValidationErrors& errors_;
};

// "stock_taking_id" -> "stock taking id", for messages.
std::string fieldLabel(const std::string& key);

}  // namespace stocura::standin
