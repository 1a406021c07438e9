#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace stocura {

// Lets hash containers keyed by std::string be searched with a string_view,
// so a lookup of a read allocates nothing.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

}  // namespace stocura
