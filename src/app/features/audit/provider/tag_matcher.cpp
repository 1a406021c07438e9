#include "features/audit/provider/tag_matcher.h"

#include "features/audit/provider/rfid_normalizer.h"

namespace stocura {

QStringList TagMatcher::setExpectedRfids(const QStringList& rfids) {
    std::vector<std::string> codes;
    codes.reserve(static_cast<std::size_t>(rfids.size()));
    std::unordered_set<std::string_view> seen;
    std::vector<std::string> normalized;
    normalized.reserve(static_cast<std::size_t>(rfids.size()));
    for (const QString& rfid : rfids) normalized.push_back(normalizeRfidAscii(rfid));
    seen.reserve(normalized.size());
    QStringList texts;
    for (const std::string& code : normalized) {
        if (code.empty() || !seen.insert(code).second) continue;
        codes.push_back(code);
        texts.append(QString::fromLatin1(code));
    }
    index_.assign(std::move(codes));
    expectedTexts_ = texts;
    memo_.clear();
    expectedAcceptedIn_.assign(index_.size(), 0);
    matchedCount_ = 0;
    for (std::size_t i = 0; i < index_.size(); ++i) {
        if (accepted_.contains(index_.code(static_cast<int>(i)))) {
            expectedAcceptedIn_[i] = generation_;
            ++matchedCount_;
        }
    }
    return texts;
}

TagMatcher::Resolution& TagMatcher::resolutionOf(std::string_view normalized) {
    if (auto it = memo_.find(normalized); it != memo_.end()) return it->second;
    if (memo_.size() >= kMemoLimit) memo_.clear();
    Resolution resolution;
    resolution.expected = index_.resolve(normalized);
    if (resolution.expected < 0 && accepted_.contains(normalized)) resolution.acceptedIn = generation_;
    return memo_.emplace(std::string(normalized), resolution).first->second;
}

bool TagMatcher::isAccepted(const Resolution& resolution) const {
    const std::uint64_t acceptedIn = resolution.expected >= 0
                                         ? expectedAcceptedIn_[static_cast<std::size_t>(resolution.expected)]
                                         : resolution.acceptedIn;
    return acceptedIn == generation_;
}

TagMatcher::Outcome TagMatcher::accept(std::string_view normalized, QString& recorded) {
    if (hasAllExpectedMatched()) return Outcome::locked;
    if (normalized.empty()) return Outcome::empty;
    Resolution& resolution = resolutionOf(normalized);
    if (isAccepted(resolution)) return Outcome::duplicate;
    if (resolution.expected >= 0) {
        const auto position = static_cast<std::size_t>(resolution.expected);
        expectedAcceptedIn_[position] = generation_;
        ++matchedCount_;
        accepted_.insert(index_.code(resolution.expected));
        recorded = expectedTexts_[static_cast<qsizetype>(position)];
    } else {
        resolution.acceptedIn = generation_;
        accepted_.emplace(normalized);
        recorded = QString::fromLatin1(normalized.data(), static_cast<qsizetype>(normalized.size()));
    }
    return Outcome::accepted;
}

void TagMatcher::clearAccepted() {
    accepted_.clear();
    ++generation_;
    matchedCount_ = 0;
}

std::string TagMatcher::resolveToExpectedRfid(std::string_view normalized) const {
    const int position = index_.resolve(normalized);
    return position < 0 ? std::string(normalized) : index_.code(position);
}

}  // namespace stocura
