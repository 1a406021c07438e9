#pragma once

#include <cstdint>
#include <string>

namespace stocura::standin {

// Seconds since the epoch.
std::int64_t nowSeconds();
// "2025-01-31T09:15:00.000000Z", the way the service writes times.
std::string isoTime(std::int64_t seconds);
inline std::string nowIso() { return isoTime(nowSeconds()); }
// The seconds of a time isoTime wrote; 0 for any other text.
std::int64_t secondsOfIso(const std::string& iso);

}  // namespace stocura::standin
