/*
 * Turns stock-taking summaries into day-labelled groups. createdAtDate reads a calendar date from
 * the createdAt text with a regular expression. groupSummariesByDay compares that date's midnight
 * in the given zone with today's and yesterday's to choose "Today", "Yesterday" or a dated label.
 * It collects summaries under each label in the order the labels are first met, then sorts the
 * groups. parseLabel reads dated labels back, so they sort by date rather than by text.
 */
#include "features/audit/provider/stock_taking/day_groups.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace stocura::stock_taking {

namespace {
// The same pattern both formats and parses labels, so dayLabel and parseLabel must agree on it.
const QString kPattern = QStringLiteral("d MMM, yyyy");

// A fixed English locale keeps month names independent of the system locale, so parseLabel can
// read what dayLabel wrote.
QLocale english() { return QLocale(QLocale::English, QLocale::UnitedStates); }

std::optional<QDate> parseLabel(const QString& label) {
    const QDate date = english().toDate(label, kPattern);
    if (!date.isValid()) return std::nullopt;
    return date;
}

QDateTime localMidnight(const QDate& date, const QTimeZone& zone) { return QDateTime(date, QTime(0, 0), zone); }
}  // namespace

QString dayLabel(const QDate& date) { return english().toString(date, kPattern); }

std::optional<QDate> createdAtDate(const QString& text) {
    static const QRegularExpression iso(QStringLiteral(
        R"(^\s*(\d{4})-(\d{2})-(\d{2})(?:[Tt ](\d{2}):(\d{2})(?::(\d{2})(?:[.,]\d+)?)?)?\s*(?:([Zz])|([+-])(\d{2})(?::?(\d{2}))?)?\s*$)"));
    const auto m = iso.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // An impossible date such as 2024-02-30 gives an invalid QDate and so none.
    if (!date.isValid()) return std::nullopt;
    const bool hasTime = !m.captured(4).isEmpty();
    const int hour = hasTime ? m.captured(4).toInt() : 0;
    const int minute = hasTime ? m.captured(5).toInt() : 0;
    const int second = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
    // The pattern only demands two digits, so values such as 24 hours or 60 minutes are rejected
    // here.
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const bool utc = !m.captured(7).isEmpty();
    const bool offset = !m.captured(8).isEmpty();
    // With no zone marker, the date is taken exactly as written, with no conversion.
    if (!utc && !offset) return date;
    int offsetSeconds = 0;
    if (offset) {
        const int oh = m.captured(9).toInt();
        const int om = m.captured(10).isEmpty() ? 0 : m.captured(10).toInt();
        if (oh > 23 || om > 59) return std::nullopt;
        // Example: "2024-03-10T23:30:00-02:00" gives an offset of -7200 seconds; 01:30 UTC on 11
        // Mar, so the date is 11 Mar.
        offsetSeconds = (oh * 3600 + om * 60) * (m.captured(8) == QLatin1String("-") ? -1 : 1);
    }
    const QDateTime at(date, QTime(hour, minute, second), QTimeZone(offsetSeconds));
    return at.toUTC().date();
}

std::vector<DayGroup> groupSummariesByDay(const std::vector<StockTakingSummary>& summaries, const QDateTime& now,
                                          const QTimeZone& zone) {
    std::vector<DayGroup> groups;
    if (summaries.empty()) return groups;
    const QDateTime today = localMidnight(now.toTimeZone(zone).date(), zone);
    // This is 86400 seconds earlier. If the previous local day was 23 or 25 hours long, its
    // midnight is not equal to this value, and that day gets a dated label instead of "Yesterday".
    const QDateTime yesterday = today.addSecs(-86400);
    for (const StockTakingSummary& s : summaries) {
        QString label = QStringLiteral("Unknown");
        if (const auto date = createdAtDate(s.createdAt)) {
            const QDateTime midnight = localMidnight(*date, zone);
            // QDateTime equality compares instants, so both sides must be midnights in the same
            // zone.
            label = midnight == today       ? QStringLiteral("Today")
                    : midnight == yesterday ? QStringLiteral("Yesterday")
                                            : dayLabel(*date);
        }
        // A linear search over the groups; each group keeps its summaries in input order.
        auto it = std::find_if(groups.begin(), groups.end(), [&](const DayGroup& g) { return g.label == label; });
        if (it == groups.end()) {
            groups.push_back(DayGroup{label, {}});
            it = groups.end() - 1;
        }
        it->summaries.push_back(s);
    }
    const auto rank = [](const QString& label) {
        return label == QLatin1String("Today") ? 0 : label == QLatin1String("Yesterday") ? 1 : 2;
    };
    std::stable_sort(groups.begin(), groups.end(), [&](const DayGroup& a, const DayGroup& b) {
        const int ra = rank(a.label);
        const int rb = rank(b.label);
        // Today ranks 0, Yesterday 1, and dated labels and "Unknown" both rank 2. Equal ranks
        // below 2 only occur for the same label, and then the comparison returns false.
        if (ra != rb || ra < 2) return ra < rb;
        const auto da = parseLabel(a.label);
        const auto db = parseLabel(b.label);
        // The later date sorts first.
        if (da && db) return *da > *db;
        // This is reached when a label such as "Unknown" does not parse. Dated labels begin with a
        // digit, which sorts before 'U', so "Unknown" comes last.
        return a.label < b.label;
    });
    return groups;
}

}  // namespace stocura::stock_taking
