#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

#include "core/data/json/json_reader.h"

namespace stocura::results {

// Body of the scan creation: the audit's selection and the codes read.
struct ScanRequest {
    std::int64_t stockTakingId = 0;
    QList<int> groupIds;
    QList<int> locationIds;
    std::optional<QString> keyword;
    QStringList rfids;

    bool operator==(const ScanRequest&) const = default;

    // Keys in the order the service documents; "keyword" is always written,
    // null when there is none.
    json::Json toJson() const;
};

}  // namespace stocura::results
