/*
 * Parses the expiry text with one anchored regular expression into a QDateTime and builds the
 * expired check and the display string on that result. Both helpers fall back when parsing fails:
 * isExpired reports not expired, and formatExpiresAt returns the text unchanged.
 */
#include "features/my_account/ui/widgets/invitation_expiry.h"

#include <QLocale>
#include <QRegularExpression>

namespace stocura::account {

std::optional<QDateTime> parseExpiry(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,9}))?)?)?\s*(Z|z|[+-]\d{2}(?::?\d{2})?)?$)"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // A date that matches the pattern can still be invalid, such as 2025-02-30, and that gives no
    // result.
    if (!date.isValid()) return std::nullopt;
    int msec = 0;
    // The fraction is padded with two zeros and cut to three digits: "5" becomes "500", so 500 ms,
    // and "123456" becomes 123 ms.
    if (m.hasCaptured(7)) msec = (m.captured(7) + QStringLiteral("00")).left(3).toInt();
    const QTime time(m.hasCaptured(4) ? m.captured(4).toInt() : 0, m.hasCaptured(5) ? m.captured(5).toInt() : 0,
                     m.hasCaptured(6) ? m.captured(6).toInt() : 0, msec);
    // An hour of 24 or more or a minute of 60 or more passes the pattern but fails here.
    if (!time.isValid()) return std::nullopt;
    // Without a zone, the fields are read as local wall-clock time.
    if (!m.hasCaptured(8)) return QDateTime(date, time, Qt::LocalTime);
    const QString zone = m.captured(8);
    int offsetSeconds = 0;
    if (zone.compare(QStringLiteral("Z"), Qt::CaseInsensitive) != 0) {
        // The sign is dropped and any colon removed: "+05:30" gives "0530", so 5 hours 30 minutes,
        // and "+05" gives hours only.
        const QString digits = QString(zone.mid(1)).remove(QLatin1Char(':'));
        const int hours = digits.left(2).toInt();
        const int minutes = digits.size() > 2 ? digits.mid(2, 2).toInt() : 0;
        offsetSeconds = (hours * 3600 + minutes * 60) * (zone.startsWith(QLatin1Char('-')) ? -1 : 1);
    }
    // The fields are read as UTC and the offset is subtracted: "10:00+02:00" becomes 08:00 UTC.
    // For "Z" the offset stays 0.
    return QDateTime(date, time, Qt::UTC).addSecs(-offsetSeconds);
}

bool isExpired(const QString& text, const QDateTime& now) {
    const auto moment = parseExpiry(text);
    return moment && *moment < now;
}

QString formatExpiresAt(const QString& text) {
    const auto moment = parseExpiry(text);
    if (!moment) return text;
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(moment->toLocalTime(), QStringLiteral("dd MMM yyyy, hh:mm AP"));
}

}  // namespace stocura::account
