#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace stocura::account {

// An invitation's expiry as the service writes it: an ISO 8601 date, or a
// date and time with "T" or a space between, optional seconds and fraction.
// A "Z" or a numeric offset makes it an instant in UTC; without either it is
// a local time. None when the text does not parse.
std::optional<QDateTime> parseExpiry(const QString& text);

// True only for a text that parses to a moment before `now`.
bool isExpired(const QString& text, const QDateTime& now = QDateTime::currentDateTime());

// "05 Jan 2025, 09:30 AM" in local time (en_US); the text itself when it
// does not parse.
QString formatExpiresAt(const QString& text);

}  // namespace stocura::account
