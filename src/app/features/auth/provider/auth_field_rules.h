#pragma once

#include <QString>

#include <optional>

namespace stocura::auth_rules {

// Field rules of the account forms: none when the text passes, else the
// message shown under the field. "Empty" means no text at all.
std::optional<QString> email(const QString& text);     // "Please enter your email"
std::optional<QString> password(const QString& text);  // "Please enter your password"
std::optional<QString> name(const QString& text);      // "Please enter your name"
// The reset request's address: required (spaces alone count as empty), then
// the whole untrimmed text must match the address pattern.
std::optional<QString> resetEmail(const QString& text);
std::optional<QString> resetCode(const QString& text);  // fewer than 6 characters
std::optional<QString> newPassword(const QString& text);
std::optional<QString> confirmation(const QString& text, const QString& newPassword);

}  // namespace stocura::auth_rules
