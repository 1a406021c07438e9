/*
 * Keeps MatchProgress current: restart rebuilds the normalised expected set and drops all matches,
 * and update normalises only tags added since the last counted list.
 */
#include "features/audit/provider/scan/match_progress.h"

#include "features/audit/provider/scan/rfid_normalizer.h"

namespace stocura {

void MatchProgress::restart(const AuditScanState& state) {
    expectedList_ = state.expectedRfids;
    expected_.clear();
    for (const QString& code : expectedList_) {
        QString normalized = normalizeRfid(code);
        if (!normalized.isEmpty()) expected_.insert(std::move(normalized));
    }
    matched_.clear();
    counted_ = ScannedTagList{};
}

bool MatchProgress::update(const AuditScanState& state) {
    // A changed expected list or a tag list that does not extend the counted one resets counted_,
    // so the loop below starts again from tag 0.
    if (state.expectedRfids != expectedList_ || !state.scannedTags.extends(counted_)) restart(state);
    if (!expected_.isEmpty()) {
        for (std::size_t i = counted_.size(); i < state.scannedTags.size(); ++i) {
            const QString code = normalizeRfid(state.scannedTags[i].rfid);
            if (expected_.contains(code)) matched_.insert(code);
        }
    }
    counted_ = state.scannedTags;
    return allMatched();
}

}  // namespace stocura
