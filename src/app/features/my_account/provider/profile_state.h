#pragma once

#include <QString>

#include <optional>

#include "features/my_account/data/models/user_profile.h"

namespace stocura {

// The signed-in user's profile. Reads as loading until the first fetch ends.
struct ProfileState {
    std::optional<account::UserProfile> user;
    bool isLoading = true;
    std::optional<QString> error;

    bool operator==(const ProfileState&) const = default;

    // Fields left out keep their value; clearError wins over a given error;
    // `user` cannot be emptied this way.
    struct Changes {
        std::optional<account::UserProfile> user = std::nullopt;
        std::optional<bool> isLoading = std::nullopt;
        std::optional<QString> error = std::nullopt;
        bool clearError = false;
    };
    ProfileState copyWith(Changes changes) const {
        ProfileState next = *this;
        if (changes.user) next.user = std::move(changes.user);
        if (changes.isLoading) next.isLoading = *changes.isLoading;
        if (changes.clearError)
            next.error.reset();
        else if (changes.error)
            next.error = std::move(changes.error);
        return next;
    }
};

}  // namespace stocura
