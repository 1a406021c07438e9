#pragma once

#include <cstdint>
#include <string>

namespace stocura::standin {

// Seconds since the epoch.
std::int64_t nowSeconds();
// "2025-01-31T09:15:00.000000Z", the way the service writes times.
std::string isoTime(std::int64_t seconds);
inline std::string nowIso() { return isoTime(nowSeconds()); }

}  // namespace stocura::standin
