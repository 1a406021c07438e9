#pragma once

#include <QString>

#include <qcoro/qcorotask.h>
#include <cstdint>
#include <memory>

#include "async/alive_token.h"
#include "features/auth/data/repo/auth_repository.h"
#include "features/my_account/provider/profile_state.h"
#include "state/state_notifier.h"

namespace stocura {

class HttpFailure;

// Loads the signed-in user's profile, renames the user and replaces the
// avatar. No operation raises: outcomes land in the state (and the results).
class ProfileNotifier : public StateNotifier<ProfileState> {
public:
    explicit ProfileNotifier(std::shared_ptr<auth::AuthRepository> repository);

    QCoro::Task<> fetchProfile();
    // True when the stored name equals the trimmed input afterwards (also
    // when nothing had to change).
    QCoro::Task<bool> updateName(QString name);
    // True when the service took the image and gave its URL.
    QCoro::Task<bool> uploadAvatar(QString imagePath);

    // Back to the initial state (sign-out). Operations started before never
    // publish afterwards: a rename or upload would otherwise write the
    // previous user back.
    void reset();

    // The envelope message of the failure's reply body, or the fallback when
    // there is no body, it is no object or it does not read as an envelope.
    static QString messageFromTransportError(const HttpFailure& failure, const QString& fallback);

private:
    std::shared_ptr<auth::AuthRepository> repository_;
    std::uint64_t resets_ = 0;
    AliveToken alive_;
};

}  // namespace stocura
