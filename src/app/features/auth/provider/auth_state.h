#pragma once

#include <QString>

#include <optional>

namespace stocura {

// State of sign-in, sign-up, sign-out and account deletion. No equality on
// purpose: every assignment is published, so a repeated failure with the
// same text is shown again.
struct AuthState {
    bool isLoading = false;
    std::optional<QString> error;  // shown once as a toast by the pages that listen

    // `isLoading` is always given; `error` is none with clearError, else the
    // given text, else the old one.
    AuthState copyWith(bool loading, std::optional<QString> newError = std::nullopt, bool clearError = false) const {
        AuthState next;
        next.isLoading = loading;
        next.error = clearError ? std::nullopt : (newError ? std::move(newError) : error);
        return next;
    }
};

}  // namespace stocura
