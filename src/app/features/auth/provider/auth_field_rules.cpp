/*
 * Validates the account form fields; each rule returns the message to show, or nothing when the
 * text passes. The sign-in and registration rules reject only the empty string, so a text of
 * spaces passes them. The reset rules check length, compare against the new password, or test the
 * address against a pattern.
 */
#include "features/auth/provider/auth_field_rules.h"

#include <QRegularExpression>

namespace stocura::auth_rules {

std::optional<QString> email(const QString& text) {
    if (text.isEmpty()) return QStringLiteral("Please enter your email");
    return std::nullopt;
}

std::optional<QString> password(const QString& text) {
    if (text.isEmpty()) return QStringLiteral("Please enter your password");
    return std::nullopt;
}

std::optional<QString> name(const QString& text) {
    if (text.isEmpty()) return QStringLiteral("Please enter your name");
    return std::nullopt;
}

std::optional<QString> resetEmail(const QString& text) {
    // Anchored to the whole text: a "$" alone would let a trailing line break through.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("[a-zA-Z0-9.!#$%&'*+/=?^_`{|}~-]+@[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,253}[a-zA-Z0-9])?"
                       "(?:\\.[a-zA-Z0-9](?:[a-zA-Z0-9-]{0,253}[a-zA-Z0-9])?)*")));
    if (text.trimmed().isEmpty()) return QStringLiteral("Email is required");
    if (!pattern.match(text).hasMatch()) return QStringLiteral("Please enter a valid email address");
    return std::nullopt;
}

std::optional<QString> resetCode(const QString& text) {
    // Counts characters, not digits: "abcdef" passes, "12345" does not, and longer codes also
    // pass.
    if (text.size() < 6) return QStringLiteral("Please enter a 6-digit OTP");
    return std::nullopt;
}

std::optional<QString> newPassword(const QString& text) {
    if (text.size() < 8) return QStringLiteral("Password must be at least 8 characters");
    return std::nullopt;
}

std::optional<QString> confirmation(const QString& text, const QString& newPassword) {
    if (text != newPassword) return QStringLiteral("Passwords do not match");
    return std::nullopt;
}

}  // namespace stocura::auth_rules
