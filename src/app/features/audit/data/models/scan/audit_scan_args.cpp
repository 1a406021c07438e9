/*
 * Turns route arguments held in QVariant into typed values. A whole-number test and range-checked
 * conversions feed two list readers. intListFromVariant rejects the whole list if any element is
 * bad, while intElementsOf drops the bad elements. MatchItemsArgs::fromMap reads the results
 * route's map with these, and forScan and forLastScan build maps that fromMap reads back with the
 * same types.
 */
#include "features/audit/data/models/scan/audit_scan_args.h"

#include <limits>

namespace stocura {

namespace {

// Double, bool and string variants are not whole numbers, so a double 3.0 is rejected.
bool isWholeNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// A number outside the range would wrap into some other id: none instead.
std::optional<std::int64_t> int64From(const QVariant& v) {
    if (!isWholeNumber(v)) return std::nullopt;
    // ULongLong is checked on its own because toLongLong would wrap it; 2^63 gives none instead of
    // a negative id.
    if (v.typeId() == QMetaType::ULongLong) {
        const qulonglong u = v.toULongLong();
        if (u > static_cast<qulonglong>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
        return static_cast<std::int64_t>(u);
    }
    return static_cast<std::int64_t>(v.toLongLong());
}

std::optional<int> intFrom(const QVariant& v) {
    const auto n = int64From(v);
    // Example: a LongLong 3000000000 fits int64 but exceeds the int maximum 2147483647, so it
    // gives none.
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*n);
}

}  // namespace

std::optional<QList<int>> intListFromVariant(const QVariant& value) {
    // A list already typed QList<int> is returned as it is, without checks on its elements.
    if (value.metaType() == QMetaType::fromType<QList<int>>()) return value.value<QList<int>>();
    if (value.typeId() != QMetaType::QVariantList) return std::nullopt;
    QList<int> out;
    for (const QVariant& item : value.toList()) {
        const auto n = intFrom(item);
        // A single bad element, such as a string or a double, makes the whole result none.
        if (!n) return std::nullopt;
        out.push_back(*n);
    }
    return out;
}

namespace {
// The results page uses only the whole-number elements of a list argument;
// anything else in it is left out.
QList<int> intElementsOf(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QList<int>>()) return value.value<QList<int>>();
    QList<int> out;
    // A value that is not a list gives an empty list, which the results page treats as no filter.
    if (value.typeId() != QMetaType::QVariantList) return out;
    for (const QVariant& item : value.toList())
        if (const auto n = intFrom(item)) out.push_back(*n);
    return out;
}
}  // namespace

MatchItemsArgs MatchItemsArgs::fromMap(const QVariantMap& map) {
    MatchItemsArgs args;
    args.scanId = int64From(map.value(QLatin1String(kScanId)));
    args.stockTakingId = intFrom(map.value(QLatin1String(kStockTakingId)));
    args.groupIds = intElementsOf(map.value(QLatin1String(kGroupIds)));
    args.locationIds = intElementsOf(map.value(QLatin1String(kLocationIds)));
    const QVariant keyword = map.value(QLatin1String(kKeyword));
    // Only a QString variant counts; an empty string is still kept as a keyword, while a number
    // leaves none.
    if (keyword.typeId() == QMetaType::QString) args.keyword = keyword.toString();
    const QVariant hide = map.value(QLatin1String(kHideExitSession));
    // Only a real bool true sets the flag; the string "true" or the number 1 give false.
    args.hideExitSession = hide.typeId() == QMetaType::Bool && hide.toBool();
    return args;
}

QVariantMap MatchItemsArgs::forScan(std::int64_t scanId, const AuditScanArgs& audit) {
    // QVariantMap orders its keys itself; the order of insertion is kept here
    // only for readers of this code.
    QVariantMap map;
    // Stored as qlonglong so that int64From accepts it through the LongLong case, which keeps
    // large ids intact.
    map.insert(QLatin1String(kScanId), QVariant::fromValue(qlonglong(scanId)));
    map.insert(QLatin1String(kStockTakingId), audit.stockTakingId);
    // Stored as QList<int>, so intElementsOf takes it directly through its first branch.
    map.insert(QLatin1String(kGroupIds), QVariant::fromValue(audit.groupIds));
    map.insert(QLatin1String(kLocationIds), QVariant::fromValue(audit.locationIds));
    // No keyword gives an invalid QVariant, which fromMap's QString check reads as none.
    map.insert(QLatin1String(kKeyword), audit.keyword ? QVariant(*audit.keyword) : QVariant());
    return map;
}

QVariantMap MatchItemsArgs::forLastScan(std::int64_t scanId) {
    QVariantMap map;
    map.insert(QLatin1String(kScanId), QVariant::fromValue(qlonglong(scanId)));
    // Stored as a bool, so fromMap's Bool check accepts it.
    map.insert(QLatin1String(kHideExitSession), true);
    return map;
}

}  // namespace stocura
