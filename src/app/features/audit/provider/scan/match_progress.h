#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstddef>

#include "features/audit/data/models/scan/audit_scan_state.h"

namespace stocura {

// Whether every expected code of a scan state has been read, kept up to
// date tag by tag: a new state costs the tags it added, not all tags. Same
// answer as testing the set of normalised, non-empty codes of all tags
// against the normalised, non-empty expected codes (false with none
// expected). A state whose list does not extend the last one (a clear) or
// whose expected codes changed is counted again from the start.
class MatchProgress {
public:
    // Takes in `state`; true when all expected codes are read.
    bool update(const AuditScanState& state);
    bool allMatched() const { return !expected_.isEmpty() && matched_.size() == expected_.size(); }
    qsizetype matchedCount() const { return matched_.size(); }

private:
    void restart(const AuditScanState& state);

    QStringList expectedList_;
    QSet<QString> expected_;
    QSet<QString> matched_;
    ScannedTagList counted_;
};

}  // namespace stocura
