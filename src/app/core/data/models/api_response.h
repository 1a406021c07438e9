#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/data/json/json_reader.h"
#include "core/data/models/response_wrapper.h"

namespace stocura {

// Turns the raw payload of an envelope (and its path, for messages) into T.
template <class T>
using DataConverter = std::function<T(const json::Json& value, const std::string& path)>;

// A reply record that reads itself from an object.
template <class R>
concept JsonRecord = requires(const json::ObjectReader& reader) {
    { R::fromJson(reader) } -> std::convertible_to<R>;
};

// The reply envelope: a required header and an optional payload.
template <class T>
struct ApiResponse {
    ResponseWrapper response;
    std::optional<T> data;

    // Fails with JsonReadError unless the body is an object with a readable
    // header; the converter runs only for a payload that is present and not null.
    static ApiResponse fromJson(const json::Json& body, const DataConverter<T>& convert) {
        const json::ObjectReader reader(body);
        ApiResponse out;
        out.response =
            ResponseWrapper::fromJson(json::ObjectReader(reader.requireKey("response"), reader.childPath("response")));
        if (reader.has("data")) out.data = convert(body.at("data"), reader.childPath("data"));
        return out;
    }
};

namespace converters {

// The payload read as one record; it must be an object.
template <JsonRecord R>
DataConverter<R> record() {
    return
        [](const json::Json& value, const std::string& path) { return R::fromJson(json::ObjectReader(value, path)); };
}

// A list payload read element by element (each an object); any other kind of
// payload gives an empty list.
template <JsonRecord R>
DataConverter<std::vector<R>> listOf() {
    return [](const json::Json& value, const std::string& path) {
        std::vector<R> out;
        if (!value.is_array()) return out;
        out.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i)
            out.push_back(R::fromJson(json::ObjectReader(value[i], path + "[" + std::to_string(i) + "]")));
        return out;
    };
}

// The payload as it came.
inline DataConverter<json::Json> asReceived() {
    return [](const json::Json& value, const std::string&) { return value; };
}

}  // namespace converters

}  // namespace stocura
