#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <optional>

namespace stocura {

// Argument of the scan page's route "/audit_scan".
struct AuditScanArgs {
    int stockTakingId = 0;
    QList<int> groupIds;
    QList<int> locationIds;
    std::optional<QString> keyword;

    AuditScanArgs() = default;
    explicit AuditScanArgs(int stockTakingId, QList<int> groupIds = {}, QList<int> locationIds = {},
                           std::optional<QString> keyword = std::nullopt)
        : stockTakingId(stockTakingId),
          groupIds(std::move(groupIds)),
          locationIds(std::move(locationIds)),
          keyword(std::move(keyword)) {}

    bool operator==(const AuditScanArgs&) const = default;
};

// The argument map of the results page's route "/match-items", read with
// every key optional: a missing or mistyped key counts as none, an empty
// list or false.
struct MatchItemsArgs {
    static constexpr const char* kScanId = "scanId";
    static constexpr const char* kStockTakingId = "stockTakingId";
    static constexpr const char* kGroupIds = "groupIds";
    static constexpr const char* kLocationIds = "locationIds";
    static constexpr const char* kKeyword = "keyword";
    static constexpr const char* kHideExitSession = "hideExitSession";

    // A number that does not fit counts as none, never as another id.
    std::optional<std::int64_t> scanId;
    std::optional<int> stockTakingId;
    QList<int> groupIds;
    QList<int> locationIds;
    std::optional<QString> keyword;
    bool hideExitSession = false;

    bool operator==(const MatchItemsArgs&) const = default;

    static MatchItemsArgs fromMap(const QVariantMap& map);

    // Scan creation's map: the first five keys, from the audit's arguments.
    static QVariantMap forScan(std::int64_t scanId, const AuditScanArgs& audit);
    // The home page's last-scan shortcut: "scanId" and "hideExitSession" only.
    static QVariantMap forLastScan(std::int64_t scanId);
};

// Reads a route argument as a list of integers: a QList<int> or a list of
// whole numbers; anything else gives none.
std::optional<QList<int>> intListFromVariant(const QVariant& value);

}  // namespace stocura

Q_DECLARE_METATYPE(stocura::AuditScanArgs)
