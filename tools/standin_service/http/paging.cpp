/*
 * Turns a Page into the three JSON shapes the list endpoints answer with, each derived only from
 * page, perPage and total.
 */
#include "http/paging.h"

#include <algorithm>

namespace stocura::standin {

// Past the last page the difference is negative and clamps to 0. For example, total 120, perPage
// 50, page 3 gives offset 100 and count 20.
std::int64_t Page::count() const { return std::clamp<std::int64_t>(total - offset(), 0, perPage); }

Json Page::meta() const {
    return {{"has_next_page", hasNext()}, {"count", count()}, {"per_page", perPage}, {"total", total}};
}

Json Page::links(const std::string& base, const std::string& path) const {
    auto at = [&](std::int64_t n) { return Json(base + path + "?page=" + std::to_string(n)); };
    return {{"first", at(1)},
            {"last", at(lastPage())},
            {"prev", page > 1 ? at(page - 1) : Json(nullptr)},
            {"next", hasNext() ? at(page + 1) : Json(nullptr)}};
}

// from and to are 1-based positions of the entries on this page; for the example above they are
// 101 and 120.
Json Page::pagination() const {
    const std::int64_t n = count();
    return {{"current_page", page},
            {"per_page", perPage},
            {"total", total},
            {"last_page", lastPage()},
            {"from", n == 0 ? 0 : offset() + 1},
            {"to", n == 0 ? 0 : offset() + n}};
}

}  // namespace stocura::standin
