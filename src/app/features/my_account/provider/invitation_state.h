#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "features/my_account/data/models/account_invitation.h"

namespace stocura {

struct InvitationState {
    std::vector<account::AccountInvitation> invitations;
    bool isLoading = false;     // the first load is running
    bool isRefreshing = false;  // a load after a finished one is running
    bool hasLoaded = false;     // a load has finished, or an acceptance succeeded
    std::optional<QString> error;
    std::optional<QString> acceptingToken;  // the invitation being accepted

    bool operator==(const InvitationState&) const = default;

    // Fields left out keep their value, except `error`: left out (or with
    // clearError) it is absent in the copy.
    struct Changes {
        std::optional<std::vector<account::AccountInvitation>> invitations = std::nullopt;
        std::optional<bool> isLoading = std::nullopt;
        std::optional<bool> isRefreshing = std::nullopt;
        std::optional<bool> hasLoaded = std::nullopt;
        std::optional<QString> error = std::nullopt;
        std::optional<QString> acceptingToken = std::nullopt;
        bool clearError = false;
        bool clearAcceptingToken = false;
    };
    InvitationState copyWith(Changes changes) const {
        InvitationState next = *this;
        if (changes.invitations) next.invitations = std::move(*changes.invitations);
        if (changes.isLoading) next.isLoading = *changes.isLoading;
        if (changes.isRefreshing) next.isRefreshing = *changes.isRefreshing;
        if (changes.hasLoaded) next.hasLoaded = *changes.hasLoaded;
        next.error = changes.clearError ? std::nullopt : std::move(changes.error);
        if (changes.clearAcceptingToken)
            next.acceptingToken.reset();
        else if (changes.acceptingToken)
            next.acceptingToken = std::move(changes.acceptingToken);
        return next;
    }
};

}  // namespace stocura
