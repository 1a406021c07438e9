#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>
#include <vector>

#include "features/audit/data/models/stock_taking/stock_taking_summary.h"

namespace stocura::stock_taking {

// The stock takings of one day label, in list order.
struct DayGroup {
    QString label;  // "Today", "Yesterday", "10 Mar, 2024" or "Unknown"
    std::vector<StockTakingSummary> summaries;

    bool operator==(const DayGroup&) const = default;
};

// The calendar date of an ISO-8601 text: a date alone, or a date and time
// with "T" or a space, seconds and any fraction optional; with "Z" or an
// offset the date is taken in UTC. None when the text does not parse.
std::optional<QDate> createdAtDate(const QString& text);

// Groups by creation day: "Today" first, then "Yesterday" (the local midnight
// exactly 24 hours before today's), then the dated labels, later dates first,
// then "Unknown". A pure function of the list, `now` and the local zone.
std::vector<DayGroup> groupSummariesByDay(const std::vector<StockTakingSummary>& summaries, const QDateTime& now,
                                          const QTimeZone& zone);

// "d MMM, y" in en_US ("3 Mar, 2024").
QString dayLabel(const QDate& date);

}  // namespace stocura::stock_taking
