#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/audit/provider/expected_rfid_index.h"
#include "features/audit/provider/hex_key_table.h"

namespace stocura {

// Decides which reads become tags: resolution against the expected codes,
// the repeat filter and the match lock. Shared by both scan engines.
//
// Costs: a read seen before is answered from a memo (read -> resolution,
// rebuilt when the expected codes change) without touching the expected
// list; acceptance is tracked per resolution with a generation number, so
// clearing is O(1); the lock compares a count of matched expected codes.
//
// The memo always holds every accepted code that stands for itself, so a
// read missing from it has not been accepted.
class TagMatcher {
public:
    enum class Outcome { accepted, locked, empty, duplicate };

    // Normalises the codes, drops empty ones and repeats (first position
    // wins) and makes them the expected set; returns them in order. The
    // accepted codes stay.
    QStringList setExpectedRfids(const QStringList& rfids);

    // Takes one normalised read. On acceptance, recorded is the code to
    // publish (the expected code it resolved to, or the read itself).
    Outcome accept(std::string_view normalized, QString& recorded);
    // The same for a read given as the bytes whose hexadecimal text it is
    // (a reply frame's data): repeats are recognised without making the text.
    Outcome acceptBytes(const std::uint8_t* bytes, std::size_t size, QString& recorded);

    // Empties the accepted set.
    void clearAccepted();

    // True when there are expected codes and every one has been accepted.
    bool hasAllExpectedMatched() const { return !index_.empty() && matchedCount_ == index_.size(); }

    // The code a normalised read is recorded as.
    std::string resolveToExpectedRfid(std::string_view normalized) const;

    std::size_t acceptedCount() const { return acceptedCodes_.size(); }

private:
    struct Resolution {
        int expected = -1;  // position of the expected code, or -1: the read stands for itself
        // Generation in which the read's result was seen accepted: kept here
        // too for expected codes, so a repeat needs no second lookup.
        std::uint32_t acceptedIn = 0;
    };
    // Reads memoised beyond the accepted ones before the memo is rebuilt.
    static constexpr std::size_t kMemoSlack = std::size_t(1) << 20;

    Resolution& resolutionOf(std::string_view normalized);
    bool isAccepted(Resolution& resolution);
    // Memo and matched expected codes from the accepted codes alone.
    void rebuildFromAccepted();

    ExpectedRfidIndex index_;
    QStringList expectedTexts_;
    // Generation in which each expected code was accepted.
    std::vector<std::uint32_t> expectedAcceptedIn_;
    std::size_t matchedCount_ = 0;
    std::uint32_t generation_ = 1;
    // The accepted set, in acceptance order.
    std::vector<std::string> acceptedCodes_;
    HexKeyTable<Resolution> memo_;
};

}  // namespace stocura
