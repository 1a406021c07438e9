#pragma once

#include <QString>

#include <optional>

namespace stocura {

// State of the password reset. No equality: every assignment is published.
// The reset token is not part of it: the holder keeps it to itself, so no
// page, listener or text form ever sees it; `hasResetToken` tells whether
// one is held.
struct ForgotPasswordState {
    bool isLoading = false;
    std::optional<QString> error;
    QString email;  // the address whose password is being reset
    bool hasResetToken = false;

    struct Changes {
        std::optional<bool> isLoading = std::nullopt;
        std::optional<QString> error = std::nullopt;
        std::optional<QString> email = std::nullopt;
        std::optional<bool> hasResetToken = std::nullopt;
        bool clearError = false;
    };
    // Fields left out keep their value; only `error` can be cleared.
    ForgotPasswordState copyWith(Changes changes) const {
        ForgotPasswordState next = *this;
        if (changes.isLoading) next.isLoading = *changes.isLoading;
        if (changes.clearError)
            next.error.reset();
        else if (changes.error)
            next.error = std::move(changes.error);
        if (changes.email) next.email = std::move(*changes.email);
        if (changes.hasResetToken) next.hasResetToken = *changes.hasResetToken;
        return next;
    }
};

}  // namespace stocura
