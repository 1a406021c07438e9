#pragma once

#include <string>

namespace stocura::standin {

// The text without leading and trailing blanks (spaces, tabs, line ends).
inline std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace stocura::standin
