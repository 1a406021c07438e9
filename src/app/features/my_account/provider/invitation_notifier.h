#pragma once

#include <QString>

#include <qcoro/qcorotask.h>
#include <cstdint>
#include <memory>

#include "async/alive_token.h"
#include "features/my_account/data/repo/invitation_repository.h"
#include "features/my_account/provider/invitation_state.h"
#include "state/state_notifier.h"

namespace stocura {

class ProviderContainer;

// The signed-in user's pending invitations.
class InvitationNotifier : public StateNotifier<InvitationState> {
public:
    // The container gives the profile holder, fetched again after an acceptance.
    InvitationNotifier(std::shared_ptr<account::InvitationRepository> repository, ProviderContainer* container);

    // Never raises; a failure is stored and the shown list kept.
    QCoro::Task<> load(bool refresh);
    // A refresh once a load has finished, else a first load.
    QCoro::Task<> refresh();
    // The text to show on success. A failure is stored, then raised.
    QCoro::Task<QString> acceptInvitation(QString token);

    // Back to the initial state (sign-out); operations started before never
    // publish afterwards.
    void reset();

private:
    std::shared_ptr<account::InvitationRepository> repository_;
    ProviderContainer* container_;
    std::uint64_t resets_ = 0;
    AliveToken alive_;
};

}  // namespace stocura
