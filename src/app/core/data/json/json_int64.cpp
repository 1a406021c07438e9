/*
 * Reads signed 64-bit integers from JSON values. Each error message starts with the value's path.
 * int64Element accepts only integer values. numberAsInt64Element also takes floating-point values,
 * truncated toward zero. The ObjectReader helpers look up a key and pass its child path along.
 */
#include "core/data/json/json_int64.h"

#include <cmath>
#include <limits>

namespace stocura::json {

std::int64_t int64Element(const Json& value, const std::string& path) {
    if (!value.is_number_integer()) throw JsonReadError(path + ": expected an integer, found " + typeName(value));
    // An unsigned value above the signed maximum, such as 9223372036854775808, is rejected instead
    // of wrapping to a negative number.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        throw JsonReadError(path + ": integer out of range");
    return value.get<std::int64_t>();
}

std::int64_t numberAsInt64Element(const Json& value, const std::string& path) {
    if (value.is_number_integer()) return int64Element(value, path);
    if (!value.is_number_float()) throw JsonReadError(path + ": expected a number, found " + typeName(value));
    // Truncation goes toward zero: 2.9 gives 2 and -2.9 gives -2.
    const double d = std::trunc(value.get<double>());
    // 2^63 is exactly representable; anything at or above it does not fit.
    constexpr double limit = 9223372036854775808.0;
    // NaN and infinities are rejected. -2^63 itself fits, so only values below it fail on the low
    // side.
    if (!std::isfinite(d) || d < -limit || d >= limit) throw JsonReadError(path + ": number out of range");
    return static_cast<std::int64_t>(d);
}

std::int64_t requiredInt64Of(const ObjectReader& reader, const std::string& key) {
    return int64Element(reader.requireKey(key), reader.childPath(key));
}

std::optional<std::int64_t> optionalInt64Of(const ObjectReader& reader, const std::string& key) {
    // A missing key gives nullopt instead of an error.
    if (!reader.has(key)) return std::nullopt;
    return int64Element(reader.raw().at(key), reader.childPath(key));
}

std::int64_t requiredNumberAsInt64Of(const ObjectReader& reader, const std::string& key) {
    return numberAsInt64Element(reader.requireKey(key), reader.childPath(key));
}

}  // namespace stocura::json
