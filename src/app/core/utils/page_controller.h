#pragma once

#include <chrono>

#include "state/event_stream.h"

namespace stocura {

// Drives a pager from a holder without touching widgets: the holder asks
// for moves, the pager (core/widget/slide_pager) performs them and reports
// the page it settles on. The controller remembers that page, so a pager
// built again later starts where the last one was.
class PageController {
public:
    struct Move {
        int page = 0;
        std::chrono::milliseconds duration{0};  // 0: jump
    };

    explicit PageController(int initialPage = 0) : page_(initialPage) {}

    int page() const { return page_; }
    void animateToPage(int page, std::chrono::milliseconds duration) { moves_.add(Move{page, duration}); }
    void jumpToPage(int page) { moves_.add(Move{page, std::chrono::milliseconds(0)}); }

    // For the pager.
    EventStream<Move>& moves() { return moves_; }
    void setPage(int page) { page_ = page; }

private:
    int page_;
    EventStream<Move> moves_;
};

}  // namespace stocura
