/*
 * Converts between epoch seconds and the service's UTC timestamp text, writing and reading the
 * same pattern so a written time reads back to the same second.
 */
#include "store/clock.h"

#include <chrono>
#include <ctime>

namespace stocura::standin {

std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string isoTime(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000000Z", &utc);
    return text;
}

std::int64_t secondsOfIso(const std::string& iso) {
    std::tm utc{};
    const char* end = strptime(iso.c_str(), "%Y-%m-%dT%H:%M:%S", &utc);
    // Text that does not match up to the seconds yields 0; anything after the seconds, such as the
    // fraction and zone, is not checked.
    if (!end) return 0;
    return static_cast<std::int64_t>(timegm(&utc));
}

}  // namespace stocura::standin
