/*
 * Decides whether each RFID read is a new tag, a repeat, empty, or refused because every expected
 * code is matched. A read resolves through the expected index to an expected position or to
 * itself. The memo records that resolution along with the generation in which it was accepted.
 * Clearing bumps the generation instead of touching entries. Changing the expected set, or letting
 * the memo grow too large, rebuilds the memo and the matched count from the accepted codes.
 */
#include "features/audit/provider/tag_matcher.h"

#include <unordered_set>

#include "features/audit/provider/rfid_normalizer.h"

namespace stocura {

QStringList TagMatcher::setExpectedRfids(const QStringList& rfids) {
    std::vector<std::string> codes;
    codes.reserve(static_cast<std::size_t>(rfids.size()));
    std::unordered_set<std::string> seen;
    seen.reserve(static_cast<std::size_t>(rfids.size()));
    QStringList texts;
    for (const QString& rfid : rfids) {
        std::string code = normalizeRfidAscii(rfid);
        // Codes that normalise to nothing are dropped; of two inputs that normalise to the same
        // code, only the first is kept.
        if (code.empty() || !seen.insert(code).second) continue;
        texts.append(QString::fromLatin1(code));
        codes.push_back(std::move(code));
    }
    index_.assign(std::move(codes));
    expectedTexts_ = texts;
    // The memo and the matched count depend on the expected set, so both are recomputed against
    // the new index.
    rebuildFromAccepted();
    return texts;
}

void TagMatcher::rebuildFromAccepted() {
    memo_.clear();
    memo_.reserve(acceptedCodes_.size() + index_.size());
    // Zero means never accepted, because the generation starts at 1.
    expectedAcceptedIn_.assign(index_.size(), 0);
    matchedCount_ = 0;
    for (const std::string& code : acceptedCodes_) {
        // Accepted expected codes are stored in their exact expected form, so an exact lookup
        // finds them and they count as matched.
        if (const int exact = index_.indexOf(code); exact >= 0) {
            expectedAcceptedIn_[static_cast<std::size_t>(exact)] = generation_;
            ++matchedCount_;
        } else if (index_.resolve(code) < 0 && !memo_.find(code)) {
            memo_.insert(code, Resolution{-1, generation_});
        }
    }
}

TagMatcher::Resolution& TagMatcher::resolutionOf(std::string_view normalized) {
    if (Resolution* known = memo_.find(normalized)) return *known;
    // The rebuild drops every unaccepted memo entry while keeping the accepted self-standing ones,
    // so a read missing from the memo still means not accepted.
    if (memo_.size() >= acceptedCodes_.size() + kMemoSlack) rebuildFromAccepted();
    // Not in the memo: if it stands for itself, it was never accepted.
    return memo_.insert(normalized, Resolution{index_.resolve(normalized), 0});
}

bool TagMatcher::isAccepted(Resolution& resolution) {
    if (resolution.acceptedIn == generation_) return true;
    if (resolution.expected < 0) return false;
    // Accepted meanwhile through another read of the same expected code?
    if (expectedAcceptedIn_[static_cast<std::size_t>(resolution.expected)] != generation_) return false;
    resolution.acceptedIn = generation_;
    return true;
}

TagMatcher::Outcome TagMatcher::accept(std::string_view normalized, QString& recorded) {
    // Once every expected code is matched, even empty reads return locked.
    if (hasAllExpectedMatched()) return Outcome::locked;
    if (normalized.empty()) return Outcome::empty;
    Resolution& resolution = resolutionOf(normalized);
    if (isAccepted(resolution)) return Outcome::duplicate;
    if (resolution.expected >= 0) {
        const auto position = static_cast<std::size_t>(resolution.expected);
        expectedAcceptedIn_[position] = generation_;
        resolution.acceptedIn = generation_;
        ++matchedCount_;
        acceptedCodes_.push_back(index_.code(resolution.expected));
        // The published text is the expected code's own text, not the raw read.
        recorded = expectedTexts_[static_cast<qsizetype>(position)];
    } else {
        resolution.acceptedIn = generation_;
        acceptedCodes_.emplace_back(normalized);
        recorded = QString::fromLatin1(normalized.data(), static_cast<qsizetype>(normalized.size()));
    }
    return Outcome::accepted;
}

TagMatcher::Outcome TagMatcher::acceptBytes(const std::uint8_t* bytes, std::size_t size, QString& recorded) {
    if (hasAllExpectedMatched()) return Outcome::locked;
    HexKey key;
    // The fast path works only when the bytes fit a HexKey; otherwise the text is built and accept
    // does the lookup.
    if (HexKey::fromBytes(bytes, size, key)) {
        if (Resolution* known = memo_.find(key); known && isAccepted(*known)) return Outcome::duplicate;
    }
    // Upper-case hex text: bytes {0xE2, 0x00} become "E200".
    static constexpr char kDigits[] = "0123456789ABCDEF";
    char small[64];
    std::string large;
    char* text = small;
    // The 64-character buffer covers up to 32 bytes; longer reads use a heap string.
    if (size * 2 > sizeof small) {
        large.resize(size * 2);
        text = large.data();
    }
    for (std::size_t i = 0; i < size; ++i) {
        text[2 * i] = kDigits[bytes[i] >> 4];
        text[2 * i + 1] = kDigits[bytes[i] & 0x0F];
    }
    return accept(std::string_view(text, size * 2), recorded);
}

void TagMatcher::clearAccepted() {
    acceptedCodes_.clear();
    // The new generation makes every stored acceptedIn and expectedAcceptedIn_ stale at once, so
    // the memo can be kept.
    ++generation_;
    matchedCount_ = 0;
}

std::string TagMatcher::resolveToExpectedRfid(std::string_view normalized) const {
    const int position = index_.resolve(normalized);
    // Resolution only: neither the memo nor the acceptance state is consulted or changed.
    return position < 0 ? std::string(normalized) : index_.code(position);
}

}  // namespace stocura
