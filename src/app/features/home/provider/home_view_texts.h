#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace stocura::home {

// "Last updated: " of the dashboard view: "-" for an absent, empty or
// unreadable time; "Today" when it falls on today's local date; otherwise
// "05 Mar 2025 14:07" in local time. A time without a zone is local; one with
// "Z" or an offset is an instant.
QString formatLastUpdatedText(const std::optional<QString>& createdAt,
                              const QDateTime& now = QDateTime::currentDateTime());

// The word the welcome view greets with: the profile name's first word, or
// "User" when there is no profile.
QString greetingName(const std::optional<QString>& profileName);

// 12345 -> "12,345".
QString groupedCount(int count);

}  // namespace stocura::home
