#pragma once

#include <QString>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace stocura::json {

// Server JSON keeps the key order of the text (messages are joined in order).
using Json = nlohmann::ordered_json;

// A reply that does not have the shape its record expects. The message names
// the path of the offending key ("data.items[2].id: expected an integer").
class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses reply text; fails with JsonReadError on malformed JSON, on a number
// out of range for a double and on nesting deeper than kMaxJsonNesting.
Json parse(const std::string& text);
Json parse(const QByteArray& text);
Json parse(const char* text);

// Reads one JSON object strictly. Required keys that are absent, null or of
// another type fail the whole read; optional ones give none when absent or
// null and fail when present with another type. Paths in messages are built
// from the reader's own path.
class ObjectReader {
public:
    // Fails unless value is an object.
    ObjectReader(const Json& value, std::string path = "$");

    const Json& raw() const { return object_; }
    const std::string& path() const { return path_; }
    bool has(const std::string& key) const;       // present and not null
    bool contains(const std::string& key) const;  // present, maybe null

    // Integer: a JSON number without fraction or exponent (7 passes, 7.0 fails).
    int requiredInt(const std::string& key) const;
    std::optional<int> optionalInt(const std::string& key) const;
    std::int64_t requiredInt64(const std::string& key) const;
    // Any number, turned into an integer (7.9 -> 7).
    int requiredNumberAsInt(const std::string& key) const;
    std::optional<int> optionalNumberAsInt(const std::string& key) const;
    double requiredDouble(const std::string& key) const;
    std::optional<double> optionalDouble(const std::string& key) const;

    QString requiredString(const std::string& key) const;
    std::optional<QString> optionalString(const std::string& key) const;
    // The text form of whatever stands under the key (numbers, booleans,
    // texts as they are); none when absent or null.
    std::optional<QString> optionalStringOf(const std::string& key) const;

    bool requiredBool(const std::string& key) const;
    std::optional<bool> optionalBool(const std::string& key) const;

    // Nested objects, read by a reader function.
    template <class T>
    T requiredObject(const std::string& key, const std::function<T(const ObjectReader&)>& read) const {
        return read(ObjectReader(requireKey(key), childPath(key)));
    }
    template <class T>
    std::optional<T> optionalObject(const std::string& key, const std::function<T(const ObjectReader&)>& read) const {
        if (!has(key)) return std::nullopt;
        return read(ObjectReader(object_.at(key), childPath(key)));
    }

    // Lists whose elements are read by a function of (element, element path).
    template <class T>
    std::vector<T> requiredList(const std::string& key,
                                const std::function<T(const Json&, const std::string&)>& read) const {
        return readList<T>(requireArray(key), childPath(key), read);
    }
    template <class T>
    std::optional<std::vector<T>> optionalList(const std::string& key,
                                               const std::function<T(const Json&, const std::string&)>& read) const {
        if (!has(key)) return std::nullopt;
        return readList<T>(requireArray(key), childPath(key), read);
    }

    const Json& requireKey(const std::string& key) const;
    const Json& requireArray(const std::string& key) const;
    std::string childPath(const std::string& key) const { return path_ + "." + key; }
    [[noreturn]] void fail(const std::string& key, const std::string& what) const;

private:
    template <class T>
    static std::vector<T> readList(const Json& array, const std::string& path,
                                   const std::function<T(const Json&, const std::string&)>& read) {
        std::vector<T> out;
        out.reserve(array.size());
        for (std::size_t i = 0; i < array.size(); ++i)
            out.push_back(read(array[i], path + "[" + std::to_string(i) + "]"));
        return out;
    }

    const Json& object_;
    std::string path_;
};

// Element readers for lists.
int intElement(const Json& value, const std::string& path);
QString stringElement(const Json& value, const std::string& path);
template <class T>
std::function<T(const Json&, const std::string&)> objectElement(std::function<T(const ObjectReader&)> read) {
    return [read = std::move(read)](const Json& value, const std::string& path) {
        return read(ObjectReader(value, path));
    };
}

// True for a JSON integer (no fraction, no exponent in the text).
bool isInteger(const Json& value);
QString toQString(const Json& textValue);
// The text form of any scalar (texts unquoted); "" for null.
QString textOf(const Json& value);
std::string typeName(const Json& value);

}  // namespace stocura::json
