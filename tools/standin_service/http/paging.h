#pragma once

#include <cstdint>
#include <string>

#include "http/request_error.h"

namespace stocura::standin {

// One page of a list of total entries.
struct Page {
    // The largest page a list serves.
    static constexpr std::int64_t kMaxPerPage = 500;

    std::int64_t page = 1;
    std::int64_t perPage = 50;
    std::int64_t total = 0;

    std::int64_t offset() const { return (page - 1) * perPage; }
    std::int64_t lastPage() const { return total == 0 ? 1 : (total + perPage - 1) / perPage; }
    bool hasNext() const { return page < lastPage(); }
    // Entries on this page.
    std::int64_t count() const;

    // {"has_next_page", "count", "per_page", "total"}
    Json meta() const;
    // {"first", "last", "prev", "next"}: addresses of the pages of path.
    Json links(const std::string& base, const std::string& path) const;
    // {"current_page", "per_page", "total", "last_page", "from", "to"}; an
    // empty page has from and to 0.
    Json pagination() const;
};

}  // namespace stocura::standin
