/*
 * Holds the pending invitations in InvitationState. load fills the list; acceptInvitation accepts
 * one, fetches the profile again, then removes the invitation by token. Each operation notes the
 * reset counter when it starts. It publishes nothing once the holder has gone or reset has run
 * since, so a sign-out during a request leaves the fresh state alone.
 */
#include "features/my_account/provider/invitation_notifier.h"

#include <algorithm>

#include "async/attempt.h"
#include "async/detached.h"
#include "core/utils/error_extraction.h"
#include "features/my_account/provider/account_providers.h"

namespace stocura {

InvitationNotifier::InvitationNotifier(std::shared_ptr<account::InvitationRepository> repository,
                                       ProviderContainer* container)
    : StateNotifier<InvitationState>(InvitationState{}), repository_(std::move(repository)), container_(container) {}

QCoro::Task<> InvitationNotifier::load(bool refresh) {
    const auto alive = alive_.watch();
    const auto repository = repository_;
    const std::uint64_t resetsAtStart = resets_;
    // A refresh is either asked for or implied by an earlier finished load.
    const bool asRefresh = refresh || state().hasLoaded;
    setState(state().copyWith({.isLoading = !asRefresh, .isRefreshing = asRefresh, .clearError = true}));

    auto [list, failure] = co_await attempt(repository->fetchInvitations());
    if (alive.expired() || resets_ != resetsAtStart) co_return;
    if (failure) {
        setState(state().copyWith(
            {.isLoading = false, .isRefreshing = false, .hasLoaded = true, .error = Utils::extractErrMsg(failure)}));
        co_return;
    }
    setState(state().copyWith({.invitations = std::move(*list),
                               .isLoading = false,
                               .isRefreshing = false,
                               .hasLoaded = true,
                               .clearError = true}));
}

QCoro::Task<> InvitationNotifier::refresh() { return load(state().hasLoaded); }

QCoro::Task<QString> InvitationNotifier::acceptInvitation(QString token) {
    const auto alive = alive_.watch();
    const auto repository = repository_;
    const std::uint64_t resetsAtStart = resets_;
    setState(state().copyWith({.acceptingToken = token, .clearError = true}));

    auto [reply, failure] = co_await attempt(repository->acceptInvitation(token));
    // A failure is still raised when stale, but it is not stored.
    const bool stale = alive.expired() || resets_ != resetsAtStart;
    if (failure) {
        if (!stale) setState(state().copyWith({.error = Utils::extractErrMsg(failure), .clearAcceptingToken = true}));
        std::rethrow_exception(failure);
    }
    // A stale success returns an empty text and skips the profile fetch.
    if (stale) co_return QString();
    const auto profile = container_->read(profileProvider);
    // fetchProfile stores its own failures instead of raising them, so the acceptance still
    // completes.
    co_await profile->fetchProfile();
    // Checked again because the profile fetch was awaited.
    if (alive.expired() || resets_ != resetsAtStart) co_return QString();

    std::vector<account::AccountInvitation> remaining = state().invitations;
    // Every invitation with that token is removed, and hasLoaded is set so the list counts as
    // loaded.
    std::erase_if(remaining, [&](const account::AccountInvitation& i) { return i.token == token; });
    setState(state().copyWith(
        {.invitations = std::move(remaining), .hasLoaded = true, .clearError = true, .clearAcceptingToken = true}));
    const QString& message = reply->response.message;
    co_return message.isEmpty() ? QStringLiteral("Invitation accepted successfully.") : QString(message);
}

void InvitationNotifier::reset() {
    // Bumping the counter makes every running operation stale.
    ++resets_;
    setState(InvitationState{});
}

}  // namespace stocura
