#include "features/audit/provider/scan/tag_matcher.h"

#include <array>

#include "features/audit/provider/scan/rfid_normalizer.h"
#include "reader_protocol/hex_text.h"

namespace stocura {

QStringList TagMatcher::setExpectedRfids(const QStringList& rfids) {
    // The accepted codes outlive the list; their positions do not.
    std::vector<std::string> accepted = acceptedCodes();
    QStringList texts;
    texts.reserve(rfids.size());
    index_.begin(static_cast<std::size_t>(rfids.size()));
    // Codes are normalised a few ahead of their append and their table slots
    // fetched meanwhile: with large lists the cache misses overlap instead of
    // coming one after another.
    constexpr qsizetype kAhead = 8;
    std::array<std::string, kAhead> ahead;
    const qsizetype count = rfids.size();
    for (qsizetype i = 0; i < count + kAhead; ++i) {
        if (i < count) {
            std::string& next = ahead[std::size_t(i % kAhead)];
            normalizeRfidAscii(rfids[i], next);
            if (const void* probe = index_.appendProbe(next)) __builtin_prefetch(probe, 1);
        }
        const qsizetype at = i - kAhead + 1;
        if (at < 0 || at >= count) continue;
        const std::string& code = ahead[std::size_t(at % kAhead)];
        if (code.empty() || !index_.append(code)) continue;
        // A code given in its normal form is shared, not copied.
        const QString& rfid = rfids[at];
        const QLatin1String normal(code.data(), static_cast<qsizetype>(code.size()));
        texts.append(rfid == normal ? rfid : QString(normal));
    }
    index_.seal();
    expectedTexts_ = texts;
    rebuildFromAccepted(std::move(accepted));
    return texts;
}

std::vector<std::string> TagMatcher::acceptedCodes() const {
    std::vector<std::string> codes;
    codes.reserve(acceptedCount());
    for (const Result position : acceptedExpected_) codes.emplace_back(index_.code(static_cast<int>(position)));
    codes.insert(codes.end(), acceptedOthers_.begin(), acceptedOthers_.end());
    return codes;
}

void TagMatcher::rebuildFromAccepted(std::vector<std::string> codes) {
    // Every expected code resolves to itself: the memo starts as a copy of
    // the index's own table (one copy of a flat array, not an insert per code).
    memo_ = index_.positions();
    memo_.reserve(codes.size() + index_.size());
    expectedAcceptedIn_.assign(index_.size(), 0);
    selfAcceptedIn_.clear();
    acceptedExpected_.clear();
    acceptedOthers_.clear();
    matchedCount_ = 0;
    for (std::string& code : codes) {
        if (const int exact = index_.indexOf(code); exact >= 0) {
            expectedAcceptedIn_[static_cast<std::size_t>(exact)] = generation_;
            ++matchedCount_;
            acceptedExpected_.push_back(static_cast<Result>(exact));
            continue;
        }
        if (index_.resolve(code) < 0 && memo_.find(code) == ReadResultTable::kNone) addSelfStanding(code, generation_);
        acceptedOthers_.push_back(std::move(code));
    }
}

TagMatcher::Result TagMatcher::addSelfStanding(std::string_view normalized, std::uint32_t acceptedIn) {
    const Result result = static_cast<Result>(index_.size() + selfAcceptedIn_.size());
    selfAcceptedIn_.push_back(acceptedIn);
    memo_.insert(normalized, result);
    return result;
}

std::uint32_t& TagMatcher::acceptedInOf(Result result) {
    return result < index_.size() ? expectedAcceptedIn_[result] : selfAcceptedIn_[result - index_.size()];
}

TagMatcher::Result TagMatcher::resultOf(std::string_view normalized) {
    if (const Result known = memo_.find(normalized); known != ReadResultTable::kNone) return known;
    if (memo_.size() >= index_.size() + acceptedCount() + kMemoSlack) rebuildFromAccepted(acceptedCodes());
    // Not in the memo, so no expected code itself (those are all memoised);
    // if it stands for itself, it was never accepted.
    const int expected = index_.resolveOther(normalized);
    if (expected < 0) return addSelfStanding(normalized, 0);
    const auto result = static_cast<Result>(expected);
    memo_.insert(normalized, result);
    return result;
}

void TagMatcher::acceptExpected(Result position, QString& recorded) {
    expectedAcceptedIn_[position] = generation_;
    ++matchedCount_;
    acceptedExpected_.push_back(position);
    recorded = expectedTexts_[static_cast<qsizetype>(position)];
}

TagMatcher::Outcome TagMatcher::accept(std::string_view normalized, QString& recorded) {
    if (hasAllExpectedMatched()) return Outcome::locked;
    if (normalized.empty()) return Outcome::empty;
    const Result result = resultOf(normalized);
    if (isAccepted(result)) return Outcome::duplicate;
    memo_.setMark(normalized, mark_);
    if (result < index_.size()) {
        acceptExpected(result, recorded);
    } else {
        acceptedInOf(result) = generation_;
        acceptedOthers_.emplace_back(normalized);
        recorded = QString::fromLatin1(normalized.data(), static_cast<qsizetype>(normalized.size()));
    }
    return Outcome::accepted;
}

TagMatcher::Outcome TagMatcher::acceptBytes(const std::uint8_t* bytes, std::size_t size, QString& recorded) {
    if (hasAllExpectedMatched()) return Outcome::locked;
    HexKey key;
    if (HexKey::fromBytes(bytes, size, key)) {
        // The hot path: most reads repeat one already accepted and are told
        // by the memo slot alone.
        const ReadResultTable::Entry known = memo_.lookup(key);
        if (known.mark == mark_) return Outcome::duplicate;
        if (known.result != ReadResultTable::kNone) {
            if (isAccepted(known.result)) {
                memo_.setMark(key, mark_);
                return Outcome::duplicate;
            }
            // Resolved to an expected code before: accepted without making the text.
            if (known.result < index_.size()) {
                acceptExpected(known.result, recorded);
                memo_.setMark(key, mark_);
                return Outcome::accepted;
            }
        }
    }
    char small[64];
    std::string large;
    char* text = small;
    if (size * 2 > sizeof small) {
        large.resize(size * 2);
        text = large.data();
    }
    return accept(vh88::hexText(bytes, size, text), recorded);
}

void TagMatcher::clearAccepted() {
    acceptedExpected_.clear();
    acceptedOthers_.clear();
    ++generation_;
    matchedCount_ = 0;
    // Marks of older generations must not match the new one.
    if (++mark_ > ReadResultTable::kMaxMark) {
        memo_.clearMarks();
        mark_ = 1;
    }
}

std::string TagMatcher::resolveToExpectedRfid(std::string_view normalized) const {
    const int position = index_.resolve(normalized);
    return std::string(position < 0 ? normalized : index_.code(position));
}

}  // namespace stocura
