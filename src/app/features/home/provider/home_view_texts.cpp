/*
 * Produces the home views' texts: the last-updated label from a service timestamp, the greeting
 * word and grouped counts. Dates and numbers are formatted with a fixed US English locale, so the
 * output does not follow the system language. Timestamps go through a local ISO 8601 reader that
 * turns them into a QDateTime or none.
 */
#include "features/home/provider/home_view_texts.h"

#include <QLocale>
#include <QRegularExpression>

namespace stocura::home {

namespace {

// Built once on first use and shared by every later call.
const QLocale& english() {
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// ISO 8601 as the service writes it: a date, optionally "T" or a blank and a
// time with any number of fraction digits, optionally "Z" or an offset.
std::optional<QDateTime> parseIso(const QString& text) {
    static const QRegularExpression iso(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?)?\s*(Z|z|[+-]\d{2}(?::?\d{2})?)?$)"));
    const QRegularExpressionMatch m = iso.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const int hour = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt();
    const int minute = m.captured(5).isEmpty() ? 0 : m.captured(5).toInt();
    const int second = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
    // Only the first three fraction digits count and fewer are padded: ".5" gives 500 ms,
    // ".123456" gives 123 ms.
    const int ms = m.captured(7).isEmpty() ? 0 : m.captured(7).left(3).leftJustified(3, QLatin1Char('0')).toInt();
    const QTime time(hour, minute, second, ms);
    // The pattern lets through values such as month 13 or hour 25; QDate and QTime reject them
    // here.
    if (!date.isValid() || !time.isValid()) return std::nullopt;
    const QString zone = m.captured(8);
    if (zone.isEmpty()) {
        const QDateTime local(date, time, Qt::LocalTime);
        return local.isValid() ? std::optional(local) : std::nullopt;
    }
    int offset = 0;
    if (zone != QLatin1String("Z") && zone != QLatin1String("z")) {
        QString digits = zone.mid(1);
        digits.remove(QLatin1Char(':'));
        const int hours = digits.left(2).toInt();
        const int minutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
        if (hours > 23 || minutes > 59) return std::nullopt;
        // Example: "+05:30" gives digits "0530", 5 h 30 min, offset 19800 s; "-08" gives 8 h and
        // offset -28800 s.
        offset = (hours * 60 + minutes) * 60 * (zone.startsWith(QLatin1Char('-')) ? -1 : 1);
    }
    return QDateTime(date, time, Qt::OffsetFromUTC, offset);
}

}  // namespace

QString formatLastUpdatedText(const std::optional<QString>& createdAt, const QDateTime& now) {
    if (!createdAt || createdAt->isEmpty()) return QStringLiteral("-");
    const std::optional<QDateTime> parsed = parseIso(*createdAt);
    if (!parsed) return QStringLiteral("-");
    const QDateTime local = parsed->toLocalTime();
    // Calendar dates are compared in local time, so 23:59 yesterday gives a full date, not
    // "Today".
    if (local.date() == now.toLocalTime().date()) return QStringLiteral("Today");
    return english().toString(local, QStringLiteral("dd MMM yyyy HH:mm"));
}

QString greetingName(const std::optional<QString>& profileName) {
    if (!profileName) return QStringLiteral("User");
    // Takes the first blank-separated word: "Anna Maria" gives "Anna"; an empty name, or one
    // starting with a blank, gives an empty word rather than "User".
    return profileName->section(QLatin1Char(' '), 0, 0);
}

QString groupedCount(int count) { return english().toString(count); }

}  // namespace stocura::home
