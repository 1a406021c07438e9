#pragma once

#include <QString>

#include <qcoro/qcorotask.h>
#include <chrono>
#include <memory>

#include "async/alive_token.h"
#include "features/auth/data/repo/auth_repository.h"
#include "features/auth/provider/auth_state.h"
#include "state/state_notifier.h"

class QObject;

namespace stocura {

class ProviderContainer;
class TokenStorageService;

// Signs in, up and out and deletes the account, and does the navigation
// that ends each flow. Failures end as an error text in the state; nothing
// is raised.
class AuthNotifier : public StateNotifier<AuthState> {
public:
    // The sign-out request is abandoned after this long, so a silent service
    // cannot keep the user signed in behind a blocked dashboard.
    static constexpr std::chrono::milliseconds kLogoutTimeLimit{10'000};

    // The container gives the other holders when an operation needs them.
    AuthNotifier(std::shared_ptr<auth::AuthRepository> repository, std::shared_ptr<TokenStorageService> tokenStorage,
                 ProviderContainer* container);

    // `screen` is the page asking (any object of it): the flow navigates from
    // it only while it is still shown (NavigationPort).
    QCoro::Task<> login(QObject* screen, QString email, QString password);
    QCoro::Task<> signUp(QObject* screen, QString name, QString email, QString password, QString passwordConfirmation);
    QCoro::Task<> logout();
    // True when the service deleted the account and the user is signed out.
    QCoro::Task<bool> deleteAccount();

private:
    // Token gone, every user-scoped holder reset, then (with a root
    // navigator) demo off, only "/login" left and the toast.
    QCoro::Task<> finalizeSignedOutSession(QString text);
    QCoro::Task<> requestLogoutWithinLimit();

    std::shared_ptr<auth::AuthRepository> repository_;
    std::shared_ptr<TokenStorageService> tokenStorage_;
    ProviderContainer* container_;
    AliveToken alive_;
};

}  // namespace stocura
