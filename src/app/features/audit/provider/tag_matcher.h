#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "features/audit/provider/expected_rfid_index.h"
#include "features/audit/provider/text_hash.h"

namespace stocura {

// Decides which reads become tags: resolution against the expected codes,
// the repeat filter and the match lock. Shared by both scan engines.
//
// Costs: a read seen before is answered from a memo (read -> resolution,
// dropped when the expected codes change) without touching the expected
// list; acceptance is tracked per resolution with a generation number, so
// clearing is O(1); the lock compares a count of matched expected codes.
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

    // Empties the accepted set.
    void clearAccepted();

    // True when there are expected codes and every one has been accepted.
    bool hasAllExpectedMatched() const { return !index_.empty() && matchedCount_ == index_.size(); }

    // The code a normalised read is recorded as.
    std::string resolveToExpectedRfid(std::string_view normalized) const;

    std::size_t acceptedCount() const { return accepted_.size(); }

private:
    struct Resolution {
        int expected = -1;          // position of the expected code, or -1: the read stands for itself
        std::uint64_t acceptedIn = 0;  // generation in which the read itself was accepted (expected == -1)
    };
    static constexpr std::size_t kMemoLimit = std::size_t(1) << 20;

    Resolution& resolutionOf(std::string_view normalized);
    bool isAccepted(const Resolution& resolution) const;

    ExpectedRfidIndex index_;
    QStringList expectedTexts_;
    // Generation in which each expected code was accepted.
    std::vector<std::uint64_t> expectedAcceptedIn_;
    std::size_t matchedCount_ = 0;
    std::uint64_t generation_ = 1;
    std::unordered_set<std::string, TextHash, std::equal_to<>> accepted_;
    std::unordered_map<std::string, Resolution, TextHash, std::equal_to<>> memo_;
};

}  // namespace stocura
