/*
 * Gives handlers a view of an httplib request: path captures, JSON, multipart and form-encoded
 * bodies, and query parameters, plus builders for JSON replies. Malformed input either throws
 * RequestError at once (404 for a bad path id, 422 for an unusable body) or adds messages to a
 * ValidationErrors that the caller throws later with throwIfAny. BodyFields reads an object
 * already returned by jsonBody and sends every key through present, so an absent key and a null
 * key behave the same.
 */
#include "http/request_context.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace stocura::standin {

// Dumps compact JSON (indent -1). Invalid UTF-8 inside strings is replaced instead of making
// serialisation throw.
Reply Reply::json(const Json& value, int status) {
    Reply reply;
    reply.status = status;
    reply.body = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return reply;
}

Reply Reply::envelope(const std::string& message, Json data) {
    Json body;
    body["response"] = {{"status", "success"}, {"message", message}};
    body["data"] = std::move(data);
    return json(body);
}

namespace {
// Accepts only a whole decimal int64 with an optional leading minus. "12x", "", " 12", "+5" and
// values outside the int64 range give none; for the last case from_chars reports
// result_out_of_range.
std::optional<std::int64_t> parseInteger(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// Decodes form encoding: '+' becomes a space and %XY with two hex digits becomes that byte. A '%'
// not followed by two hex digits stays literal, so "a%2Cb+c%" gives "a,b c%".
std::string percentDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}
}  // namespace

// Keeps references to the request, the database and the outbox, so the context must not outlive
// the request handling that owns them. The path parameters and the public base are moved in.
RequestContext::RequestContext(const httplib::Request& request, SQLite::Database& db,
                               std::vector<std::string> pathParams, std::string publicBase,
                               std::vector<MailedCode>& outbox)
    : request_(request),
      db_(db),
      pathParams_(std::move(pathParams)),
      publicBase_(std::move(publicBase)),
      outbox_(outbox) {}

// Sets the user for the rest of the request. userId() dereferences the optional, so it may be
// called only after this.
void RequestContext::setUser(std::int64_t id, std::string tokenHash) {
    userId_ = id;
    tokenHash_ = std::move(tokenHash);
}

// pathParams_.at throws std::out_of_range when the route captured fewer than n + 1 groups. A
// capture that is not an int64 becomes a 404 built from what: "Stock" gives "Stock not found."
std::int64_t RequestContext::pathId(size_t n, const std::string& what) const {
    const auto id = parseInteger(pathParams_.at(n));
    if (!id) throw RequestError::notFound(what);
    return *id;
}

// Form-style content types are refused before any parsing. An empty body counts as {}, so handlers
// whose fields are all optional accept it. parse runs without exceptions and reports failure
// through is_discarded.
Json RequestContext::jsonBody() const {
    const std::string type = request_.get_header_value("Content-Type");
    if (type.rfind("multipart/", 0) == 0 || type.rfind("application/x-www-form-urlencoded", 0) == 0)
        throw RequestError::unprocessable("The request body must be JSON.");
    if (request_.body.empty()) return Json::object();
    Json body = Json::parse(request_.body, nullptr, false);
    if (body.is_discarded()) throw RequestError::unprocessable("The request body is not valid JSON.");
    if (!body.is_object()) throw RequestError::unprocessable("The request body must be a JSON object.");
    return body;
}

bool RequestContext::isMultipart() const { return request_.is_multipart_form_data(); }

// In a multipart body, text fields are the parts without a filename. Starting at the entry that
// find returns, the loop walks forward while the key still matches and returns the first such
// part. Any other body is split as form-encoded, and its first value wins.
std::optional<std::string> RequestContext::formField(const std::string& name) const {
    if (isMultipart()) {
        for (auto it = request_.files.find(name); it != request_.files.end() && it->first == name; ++it)
            if (it->second.filename.empty()) return it->second.content;
        return std::nullopt;
    }
    const auto values = formValues(name);
    if (values.empty()) return std::nullopt;
    return values.front();
}

// The counterpart of formField: from the same equal-key walk, the first part under name that
// carries a filename.
std::optional<UploadedFile> RequestContext::file(const std::string& name) const {
    for (auto it = request_.files.find(name); it != request_.files.end() && it->first == name; ++it)
        if (!it->second.filename.empty())
            return UploadedFile{it->second.filename, it->second.content_type, it->second.content};
    return std::nullopt;
}

// Splits the raw body on '&' itself, so repeated keys keep the order they were sent in. Keys are
// decoded before the comparison, so "ids%5B%5D=3" matches "ids[]". A pair without '=' yields an
// empty value, a trailing '&' adds one empty pair, and an empty body yields nothing.
std::vector<std::string> RequestContext::formValues(const std::string& name) const {
    std::vector<std::string> out;
    size_t start = 0;
    const std::string& body = request_.body;
    while (start <= body.size() && !body.empty()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(start, end - start);
        const size_t eq = pair.find('=');
        const std::string key = percentDecode(pair.substr(0, eq));
        if (key == name) out.push_back(eq == std::string::npos ? std::string() : percentDecode(pair.substr(eq + 1)));
        start = end + 1;
    }
    return out;
}

std::optional<std::string> RequestContext::query(const std::string& key) const {
    if (const auto it = request_.params.find(key); it != request_.params.end()) return it->second;
    return std::nullopt;
}

// An absent or empty parameter gives the fallback silently. A non-integer or out-of-range value
// adds a message under the key and also returns the fallback, so the handler can continue and
// report every error together. For example, per_page=900 with min 1 and max 500 adds "The per page
// field must be between 1 and 500."
std::int64_t RequestContext::queryInteger(const std::string& key, std::int64_t fallback, std::int64_t min,
                                          std::int64_t max, ValidationErrors& errors) const {
    const auto text = query(key);
    if (!text || text->empty()) return fallback;
    const auto value = parseInteger(*text);
    if (!value) {
        errors.add(key, "The " + fieldLabel(key) + " field must be an integer.");
        return fallback;
    }
    if (*value < min || *value > max) {
        errors.add(key, "The " + fieldLabel(key) + " field must be between " + std::to_string(min) + " and " +
                            std::to_string(max) + ".");
        return fallback;
    }
    return *value;
}

// Matches keys of the form "<name>[...]". An empty index takes the next number from a counter in
// key order; a numeric index is used as given. The entries are then stable-sorted by that
// position, so "ids[1]=7&ids[0]=9" gives [9, 7]. A bad value or bad index adds a message and skips
// only that entry.
std::vector<std::int64_t> RequestContext::queryIds(const std::string& name, ValidationErrors& errors) const {
    std::vector<std::int64_t> out;
    const std::string prefix = name + "[";
    // httplib keeps parameters sorted by key; the position in the name keeps the order sent.
    std::vector<std::pair<std::int64_t, std::int64_t>> indexed;
    std::int64_t unindexed = 0;
    for (const auto& [key, value] : request_.params) {
        // The prefix test runs first, so key.back() is never read on an empty key.
        if (key.rfind(prefix, 0) != 0 || key.back() != ']') continue;
        const std::string index = key.substr(prefix.size(), key.size() - prefix.size() - 1);
        const auto id = parseInteger(value);
        if (!id) {
            errors.add(name, "The " + fieldLabel(name) + " must be integers.");
            continue;
        }
        const auto position = index.empty() ? std::optional<std::int64_t>(unindexed++) : parseInteger(index);
        if (!position) {
            errors.add(name, "The " + fieldLabel(name) + " field must be a list.");
            continue;
        }
        indexed.emplace_back(*position, *id);
    }
    std::stable_sort(indexed.begin(), indexed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [position, id] : indexed) out.push_back(id);
    return out;
}

std::string fieldLabel(const std::string& key) {
    std::string label = key;
    for (char& c : label)
        if (c == '_') c = ' ';
    return label;
}

// A missing key and an explicit null both give nullptr, and every reader below treats that as
// absent.
const Json* BodyFields::present(const std::string& key) const {
    const auto it = body_.find(key);
    if (it == body_.end() || it->is_null()) return nullptr;
    return &*it;
}

// An empty string counts as missing and gives "is required"; a present non-string such as 5 gives
// "must be a string". Each call adds at most one message.
std::optional<std::string> BodyFields::requiredText(const std::string& key) {
    const Json* value = present(key);
    if (!value || (value->is_string() && value->get<std::string>().empty())) {
        errors_.add(key, "The " + fieldLabel(key) + " field is required.");
        return std::nullopt;
    }
    if (!value->is_string()) {
        errors_.add(key, "The " + fieldLabel(key) + " field must be a string.");
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<std::string> BodyFields::optionalText(const std::string& key) {
    const Json* value = present(key);
    if (!value) return std::nullopt;
    if (!value->is_string()) {
        errors_.add(key, "The " + fieldLabel(key) + " field must be a string.");
        return std::nullopt;
    }
    return value->get<std::string>();
}

// A float such as 2.0 fails is_number_integer and is refused.
std::optional<std::int64_t> BodyFields::requiredInteger(const std::string& key) {
    const Json* value = present(key);
    if (!value) {
        errors_.add(key, "The " + fieldLabel(key) + " field is required.");
        return std::nullopt;
    }
    if (!value->is_number_integer()) {
        errors_.add(key, "The " + fieldLabel(key) + " field must be an integer.");
        return std::nullopt;
    }
    return value->get<std::int64_t>();
}

// When not required, an absent list gives an empty vector, while nullopt always means an error was
// added. The first non-integer element refuses the whole list with a single message.
std::optional<std::vector<std::int64_t>> BodyFields::integerList(const std::string& key, bool required) {
    const Json* value = present(key);
    if (!value) {
        if (required) {
            errors_.add(key, "The " + fieldLabel(key) + " field is required.");
            return std::nullopt;
        }
        return std::vector<std::int64_t>{};
    }
    if (!value->is_array()) {
        errors_.add(key, "The " + fieldLabel(key) + " field must be an array.");
        return std::nullopt;
    }
    std::vector<std::int64_t> out;
    for (const auto& element : *value) {
        if (!element.is_number_integer()) {
            errors_.add(key, "Each " + fieldLabel(key) + " entry must be an integer.");
            return std::nullopt;
        }
        out.push_back(element.get<std::int64_t>());
    }
    return out;
}

// Follows the same rules as integerList, for strings. The elements are kept exactly as sent,
// without trimming.
std::optional<std::vector<std::string>> BodyFields::textList(const std::string& key, bool required) {
    const Json* value = present(key);
    if (!value) {
        if (required) {
            errors_.add(key, "The " + fieldLabel(key) + " field is required.");
            return std::nullopt;
        }
        return std::vector<std::string>{};
    }
    if (!value->is_array()) {
        errors_.add(key, "The " + fieldLabel(key) + " field must be an array.");
        return std::nullopt;
    }
    std::vector<std::string> out;
    for (const auto& element : *value) {
        if (!element.is_string()) {
            errors_.add(key, "Each " + fieldLabel(key) + " entry must be a string.");
            return std::nullopt;
        }
        out.push_back(element.get<std::string>());
    }
    return out;
}

// Only JSON true and false pass; the string "true" and the numbers 0 and 1 are refused.
std::optional<bool> BodyFields::optionalBoolean(const std::string& key) {
    const Json* value = present(key);
    if (!value) return std::nullopt;
    if (!value->is_boolean()) {
        errors_.add(key, "The " + fieldLabel(key) + " field must be true or false.");
        return std::nullopt;
    }
    return value->get<bool>();
}

}  // namespace stocura::standin
