#pragma once

#include <string_view>

namespace stocura {

// The deepest nesting of arrays and objects accepted in any JSON text the
// program reads (service replies, preferences, identity options, cache
// index). Nothing the program reads nests more than a handful of levels;
// readers that copy or print a value walk it recursively, so a text nested
// far deeper would end the process with a stack overflow.
inline constexpr int kMaxJsonNesting = 256;

// True when the text opens more than `limit` arrays or objects inside one
// another. Brackets inside strings do not count. The text is not otherwise
// checked: malformed text is left to the parser, which rejects it anyway.
// Meant to run before the text is parsed, so that nothing is built from it.
bool jsonNestsDeeperThan(std::string_view text, int limit = kMaxJsonNesting);

}  // namespace stocura
