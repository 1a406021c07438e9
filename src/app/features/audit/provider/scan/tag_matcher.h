#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/audit/provider/scan/expected_rfid_index.h"
#include "features/audit/provider/scan/read_result_table.h"

namespace stocura {

// Decides which reads become tags: resolution against the expected codes,
// the repeat filter and the match lock. Shared by both scan engines.
//
// Costs: a read seen before is answered from a memo (read -> result,
// rebuilt when the expected codes change) without touching the expected
// list; acceptance is tracked per result with a generation number, so
// clearing is O(1); the lock compares a count of matched expected codes.
// A repeat of an accepted read is told by one memo slot: the slot carries a
// mark standing for the generation it was found accepted in (marks run
// 1..31 and are wiped once per 31 clears, so a stale one never matches).
//
// The memo always holds every expected code and every accepted code that
// stands for itself, so a read missing from it has not been accepted.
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

    std::size_t acceptedCount() const { return acceptedExpected_.size() + acceptedOthers_.size(); }

private:
    // A read's result: the position of the expected code it resolves to
    // (below the number of expected codes), or that number plus the index of
    // its own entry when it stands for itself.
    using Result = std::uint32_t;
    // Reads memoised beyond the expected and accepted ones before the memo is rebuilt.
    static constexpr std::size_t kMemoSlack = std::size_t(1) << 20;

    Result resultOf(std::string_view normalized);
    bool isAccepted(Result result) const { return acceptedInOf(result) == generation_; }
    std::uint32_t& acceptedInOf(Result result);
    std::uint32_t acceptedInOf(Result result) const { return const_cast<TagMatcher*>(this)->acceptedInOf(result); }
    // Accepts the expected code at a position that is not accepted yet.
    void acceptExpected(Result position, QString& recorded);
    // Memoises a read that stands for itself, with the generation it was accepted in (0: not).
    Result addSelfStanding(std::string_view normalized, std::uint32_t acceptedIn);
    // The accepted codes as text, in no particular order.
    std::vector<std::string> acceptedCodes() const;
    // Memo, matched expected codes and the accepted set from the accepted codes alone.
    void rebuildFromAccepted(std::vector<std::string> codes);

    ExpectedRfidIndex index_;
    QStringList expectedTexts_;
    // Generation in which each expected code, and each memoised read that
    // stands for itself, was accepted (0: never). Small dense arrays: the
    // repeat check reads one slot of the memo and one entry here.
    std::vector<std::uint32_t> expectedAcceptedIn_;
    std::vector<std::uint32_t> selfAcceptedIn_;
    std::size_t matchedCount_ = 0;
    std::uint32_t generation_ = 1;
    // The memo mark of the current generation (1..ReadResultTable::kMaxMark).
    std::uint32_t mark_ = 1;
    // The accepted set: positions of accepted expected codes, and the other
    // accepted codes (reads that stand for themselves, and codes accepted
    // under an earlier expected list that now only resolve to another code).
    // Positions keep an acceptance from copying a code out of the expected list.
    std::vector<Result> acceptedExpected_;
    std::vector<std::string> acceptedOthers_;
    ReadResultTable memo_;
};

}  // namespace stocura
