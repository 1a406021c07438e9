#pragma once

#include <QString>

#include <qcoro/qcorotask.h>
#include <memory>
#include <vector>

#include "core/data/api/api_service.h"
#include "features/my_account/data/models/account_invitation.h"

namespace stocura::account {

// Lists and accepts the signed-in user's invitations. Raises only
// ApiException. Operations are virtual so the holder can run over a double.
class InvitationRepository {
public:
    explicit InvitationRepository(std::shared_ptr<ApiService> api);
    virtual ~InvitationRepository() = default;

    // The listed invitations (empty when the reply has no list); the reply's
    // status is not looked at.
    virtual QCoro::Task<std::vector<AccountInvitation>> fetchInvitations();
    // The envelope of an accepted invitation. A reply whose status is not
    // exactly "success" is a refusal and raises its message (or a fixed
    // text) and code: it must never read as accepted.
    virtual QCoro::Task<ApiResponse<AcceptedInvitationData>> acceptInvitation(QString token);

protected:
    InvitationRepository() = default;

private:
    std::shared_ptr<ApiService> api_;
};

}  // namespace stocura::account
