#pragma once

#include <QColor>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

#include "core/data/json/json_reader.h"
#include "features/audit/data/models/results/field_titles.h"
#include "features/audit/data/models/results/result_stock_item.h"

// What the result cards and badges show, as plain functions of the item.
namespace stocura::results::card_rules {

namespace StatusColors {
inline const QColor missing{QRgb(0xFFF44336)};
inline const QColor matched{QRgb(0xFF4CAF50)};
inline const QColor exceeded{QRgb(0xFFFF9800)};
inline const QColor unknown{QRgb(0xFF9C27B0)};
inline const QColor other{QRgb(0xFF616161)};
}  // namespace StatusColors

// The colour of a status text, compared lower-cased; no text is "other".
QColor statusColor(const std::optional<QString>& status);
// The status colour at 10 % opacity (badge background).
QColor statusBackground(const QColor& statusColor);

// A badge's text (upper-cased status, else fallback, else "UNKNOWN") and
// colour (of the status, else of the fallback, else "other").
QString badgeText(const std::optional<QString>& status, const std::optional<QString>& fallback);
QColor badgeColor(const std::optional<QString>& status, const std::optional<QString>& fallback);

// Present and, for a text, not blank; numbers, booleans, lists and objects
// are always filled.
bool isFilled(const json::Json& value);

using OtherFields = std::vector<std::pair<QString, json::Json>>;
// The fields an opened card lists, in order: group, location, then the
// item's additional data in reply order, without blank values, sold-out
// marks and the core keys.
OtherFields otherFields(const StockItem& item);

// A field's title: the titles' entry for the key, else for the key
// lower-cased, else the key title-cased.
QString fieldTitle(const QString& key, const FieldTitles& titles);
// "serial_no" -> "Serial No", "itemColor" -> "Item Color", "SKU" -> "S K U".
QString titleCased(const QString& key);

// A value as a card shows it: texts as they are, everything else as compact
// JSON (7, 1.5, true, {"a":1}).
QString valueText(const json::Json& value);

// The title of a card is red for an item whose own status is "missing".
bool isMissing(const StockItem& item);

}  // namespace stocura::results::card_rules
