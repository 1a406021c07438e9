#pragma once

#include <QString>

#include <optional>

namespace stocura {

// State of the e-mail confirmation. No equality: every assignment is published.
struct EmailVerificationState {
    bool isLoading = false;
    std::optional<QString> error;
    QString email;  // the address being verified

    struct Changes {
        std::optional<bool> isLoading = std::nullopt;
        std::optional<QString> error = std::nullopt;
        std::optional<QString> email = std::nullopt;
        bool clearError = false;
    };
    // Fields left out keep their value; only `error` can be cleared.
    EmailVerificationState copyWith(Changes changes) const {
        EmailVerificationState next = *this;
        if (changes.isLoading) next.isLoading = *changes.isLoading;
        if (changes.clearError)
            next.error.reset();
        else if (changes.error)
            next.error = std::move(changes.error);
        if (changes.email) next.email = std::move(*changes.email);
        return next;
    }
};

}  // namespace stocura
