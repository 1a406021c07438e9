#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "features/audit/data/models/scan/scanned_tag_list.h"

namespace stocura {

// Phase of an audit; the scan page shows one view per phase.
enum class AuditScanStatus { countdown, scanning, paused, cleared };

struct AuditScanState {
    AuditScanStatus status = AuditScanStatus::countdown;
    // Accepted tags in acceptance order.
    ScannedTagList scannedTags;
    // Seconds shown before scanning starts.
    int countdownValue = 3;
    // Expected codes, normalised, without empty entries or repeats, in the order received.
    QStringList expectedRfids;
    // Why the last start did not reach the reader (its write failed); the
    // scan page shows it. None while nothing failed.
    std::optional<QString> scanError;

    struct Changes {
        std::optional<AuditScanStatus> status{};
        std::optional<ScannedTagList> scannedTags{};
        std::optional<int> countdownValue{};
        std::optional<QStringList> expectedRfids{};
        std::optional<QString> scanError{};
        bool clearScanError = false;
    };

    // Absent values keep the current ones.
    AuditScanState copyWith(Changes changes) const {
        AuditScanState next = *this;
        if (changes.status) next.status = *changes.status;
        if (changes.scannedTags) next.scannedTags = std::move(*changes.scannedTags);
        if (changes.countdownValue) next.countdownValue = *changes.countdownValue;
        if (changes.expectedRfids) next.expectedRfids = std::move(*changes.expectedRfids);
        if (changes.clearScanError) next.scanError.reset();
        if (changes.scanError) next.scanError = std::move(changes.scanError);
        return next;
    }

    bool operator==(const AuditScanState&) const = default;
};

}  // namespace stocura
