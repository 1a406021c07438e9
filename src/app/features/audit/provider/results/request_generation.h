#pragma once

#include <cstdint>

namespace stocura::results {

// Ties a holder's requests to the list they were made for. Every reset and
// every new first-page load opens a new generation; a reply that comes back
// for an older generation is dropped, so a late page of scan 5 never lands in
// the list of scan 7.
class RequestGeneration {
public:
    using Ticket = std::uint64_t;

    Ticket current() const { return generation_; }
    Ticket next() { return ++generation_; }
    bool isCurrent(Ticket ticket) const { return ticket == generation_; }

private:
    Ticket generation_ = 0;
};

}  // namespace stocura::results
