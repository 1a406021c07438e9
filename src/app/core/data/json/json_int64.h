#pragma once

#include <cstdint>
#include <optional>

#include "core/data/json/json_reader.h"

namespace stocura::json {

// 64-bit readings for records whose ids and counts the service may send
// beyond the range of int.

// Integer: a JSON number without fraction or exponent.
std::int64_t int64Element(const Json& value, const std::string& path);
std::int64_t requiredInt64Of(const ObjectReader& reader, const std::string& key);
std::optional<std::int64_t> optionalInt64Of(const ObjectReader& reader, const std::string& key);

// Any JSON number, the fraction dropped (toward zero).
std::int64_t numberAsInt64Element(const Json& value, const std::string& path);
std::int64_t requiredNumberAsInt64Of(const ObjectReader& reader, const std::string& key);

}  // namespace stocura::json
