/*
 * Turns reply text into a JSON tree and reads typed values out of objects strictly, raising
 * JsonReadError whose message starts with the path of the offending value. parse screens the
 * nesting depth first and then turns each library exception into a short message. ObjectReader
 * keeps a reference to the object it checks, so the Json must outlive the reader. Required
 * accessors go through requireKey and optional ones through has, and both pass the value to a
 * shared checker such as checkedInt or numberAsInt. Paths grow through childPath and readList, so
 * "$" becomes "$.items" and then "$.items[2]".
 */
#include "core/data/json/json_reader.h"

#include <cmath>
#include <limits>

#include "text/json_nesting.h"

namespace stocura::json {

namespace {
// The library's message without its "[json.exception.parse_error.101] " tag.
std::string withoutLibraryTag(const char* what) {
    // The tag is removed only when the message starts with it, since rfind at position 0 is a
    // starts-with test; a message that lacks the closing "] " is kept whole.
    std::string text(what);
    if (text.rfind("[json.exception.", 0) == 0) {
        if (const auto end = text.find("] "); end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}
}  // namespace

Json parse(const std::string& text) {
    // Refused before the parser builds anything: copying or printing a value
    // recurses once per level.
    if (jsonNestsDeeperThan(text))
        throw JsonReadError("malformed JSON: nested deeper than " + std::to_string(kMaxJsonNesting) + " levels");
    // The order of the handlers matters: parse_error and out_of_range both derive from
    // nlohmann::json::exception, so the general handler must come last or it would take their
    // cases.
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw JsonReadError("malformed JSON: " + withoutLibraryTag(e.what()));
    } catch (const nlohmann::json::out_of_range&) {
        // 1e400: a number no double holds.
        throw JsonReadError("malformed JSON: a number is out of range");
    } catch (const nlohmann::json::exception&) {
        throw JsonReadError("malformed JSON: the text could not be read");
    }
}

Json parse(const QByteArray& text) { return parse(text.toStdString()); }

// A null pointer is read as empty text instead of being dereferenced.
Json parse(const char* text) { return parse(std::string(text ? text : "")); }

bool isInteger(const Json& value) { return value.is_number_integer(); }

// Precondition: textValue holds a string, because get<std::string> on any other kind throws the
// library's type_error rather than JsonReadError.
QString toQString(const Json& textValue) { return QString::fromStdString(textValue.get<std::string>()); }

// Example: null gives an empty QString, "abc" gives abc without quotes, 7 gives "7", and [1,2]
// gives its compact dump "[1,2]".
QString textOf(const Json& value) {
    if (value.is_null()) return {};
    if (value.is_string()) return toQString(value);
    return QString::fromStdString(value.dump());
}

// Integers and decimals are named apart so that messages can tell 7 from 7.0; every other kind
// takes the library's own name, such as "string" or "object".
std::string typeName(const Json& value) {
    if (value.is_number_integer()) return "integer";
    if (value.is_number_float()) return "decimal number";
    return value.type_name();
}

// The kind is checked once here, so every accessor may assume an object.
ObjectReader::ObjectReader(const Json& value, std::string path) : object_(value), path_(std::move(path)) {
    if (!value.is_object()) throw JsonReadError(path_ + ": expected an object, found " + typeName(value));
}

// A key that holds null counts as absent, which is why the optional accessors give none for null.
bool ObjectReader::has(const std::string& key) const {
    auto it = object_.find(key);
    return it != object_.end() && !it->is_null();
}

bool ObjectReader::contains(const std::string& key) const { return object_.contains(key); }

void ObjectReader::fail(const std::string& key, const std::string& what) const {
    throw JsonReadError(childPath(key) + ": " + what);
}

// fail is [[noreturn]], so the dereference below is reached only for a key that is present and not
// null.
const Json& ObjectReader::requireKey(const std::string& key) const {
    auto it = object_.find(key);
    if (it == object_.end()) fail(key, "required key is missing");
    if (it->is_null()) fail(key, "required key is null");
    return *it;
}

const Json& ObjectReader::requireArray(const std::string& key) const {
    const Json& v = requireKey(key);
    if (!v.is_array()) fail(key, "expected a list, found " + typeName(v));
    return v;
}

namespace {
// Unsigned values take their own branch because the library stores a non-negative integer as
// uint64, and checking it through int64 could wrap. Example: 3000000000 is above INT_MAX
// (2147483647) and fails as out of range.
int checkedInt(const Json& v, const std::string& path) {
    if (!v.is_number_integer()) throw JsonReadError(path + ": expected an integer, found " + typeName(v));
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            throw JsonReadError(path + ": integer out of range");
        return static_cast<int>(u);
    }
    const auto i = v.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        throw JsonReadError(path + ": integer out of range");
    return static_cast<int>(i);
}

// Decimals are truncated toward zero before the range test, so 7.9 gives 7 and -7.9 gives -7. The
// isfinite test also rejects NaN, which fails every comparison and would otherwise reach the cast.
int numberAsInt(const Json& v, const std::string& path) {
    if (v.is_number_integer()) return checkedInt(v, path);
    if (!v.is_number_float()) throw JsonReadError(path + ": expected a number, found " + typeName(v));
    const double d = std::trunc(v.get<double>());
    if (!std::isfinite(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        throw JsonReadError(path + ": number out of range");
    return static_cast<int>(d);
}
}  // namespace

int ObjectReader::requiredInt(const std::string& key) const { return checkedInt(requireKey(key), childPath(key)); }

// has() has already shown that the key exists, so at() cannot throw here.
std::optional<int> ObjectReader::optionalInt(const std::string& key) const {
    if (!has(key)) return std::nullopt;
    return checkedInt(object_.at(key), childPath(key));
}

// The full int64 range is accepted; only an unsigned value above INT64_MAX fails, for example
// 9223372036854775808.
std::int64_t ObjectReader::requiredInt64(const std::string& key) const {
    const Json& v = requireKey(key);
    if (!v.is_number_integer()) fail(key, "expected an integer, found " + typeName(v));
    // An unsigned number above the range would wrap to a negative one.
    if (v.is_number_unsigned() &&
        v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        fail(key, "integer out of range");
    return v.get<std::int64_t>();
}

int ObjectReader::requiredNumberAsInt(const std::string& key) const {
    return numberAsInt(requireKey(key), childPath(key));
}

std::optional<int> ObjectReader::optionalNumberAsInt(const std::string& key) const {
    if (!has(key)) return std::nullopt;
    return numberAsInt(object_.at(key), childPath(key));
}

// Integers are accepted too, and those above 2^53 may lose precision when they become a double.
double ObjectReader::requiredDouble(const std::string& key) const {
    const Json& v = requireKey(key);
    if (!v.is_number()) fail(key, "expected a number, found " + typeName(v));
    return v.get<double>();
}

std::optional<double> ObjectReader::optionalDouble(const std::string& key) const {
    if (!has(key)) return std::nullopt;
    const Json& v = object_.at(key);
    if (!v.is_number()) fail(key, "expected a number, found " + typeName(v));
    return v.get<double>();
}

QString ObjectReader::requiredString(const std::string& key) const {
    const Json& v = requireKey(key);
    if (!v.is_string()) fail(key, "expected a text, found " + typeName(v));
    return toQString(v);
}

std::optional<QString> ObjectReader::optionalString(const std::string& key) const {
    if (!has(key)) return std::nullopt;
    const Json& v = object_.at(key);
    if (!v.is_string()) fail(key, "expected a text, found " + typeName(v));
    return toQString(v);
}

// Unlike optionalString this never fails on the type of the value: 42 gives "42".
std::optional<QString> ObjectReader::optionalStringOf(const std::string& key) const {
    if (!has(key)) return std::nullopt;
    return textOf(object_.at(key));
}

bool ObjectReader::requiredBool(const std::string& key) const {
    const Json& v = requireKey(key);
    if (!v.is_boolean()) fail(key, "expected a boolean, found " + typeName(v));
    return v.get<bool>();
}

std::optional<bool> ObjectReader::optionalBool(const std::string& key) const {
    if (!has(key)) return std::nullopt;
    const Json& v = object_.at(key);
    if (!v.is_boolean()) fail(key, "expected a boolean, found " + typeName(v));
    return v.get<bool>();
}

// Meant as the read function of requiredList, whose path already carries the element index.
int intElement(const Json& value, const std::string& path) { return checkedInt(value, path); }

QString stringElement(const Json& value, const std::string& path) {
    if (!value.is_string()) throw JsonReadError(path + ": expected a text, found " + typeName(value));
    return toQString(value);
}

}  // namespace stocura::json
