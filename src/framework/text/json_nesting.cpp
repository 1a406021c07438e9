/*
 * Measures nesting in one pass and stops as soon as the depth passes the limit, never building
 * anything from the text.
 */
#include "text/json_nesting.h"

namespace stocura {

bool jsonNestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skipping the next character keeps an escaped quote from closing the string; a
                // trailing backslash just pushes i past the end.
                ++i;  // the escaped character, a quote included
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            // With limit 2, "[{[" returns true at the third bracket.
            if (++depth > limit) return true;
            break;
        case ']':
        case '}':
            --depth;
            break;
        default:
            break;
        }
    }
    return false;
}

}  // namespace stocura
