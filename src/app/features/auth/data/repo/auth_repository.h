#pragma once

#include <QString>

#include <qcoro/qcorotask.h>
#include <memory>

#include "core/data/api/api_service.h"
#include "features/auth/data/models/forgot_password_verify_response.h"
#include "features/auth/data/models/login_response.h"
#include "features/my_account/data/models/user_profile.h"

namespace stocura::auth {

// The account features' one gateway to the service: each operation makes
// one call of the endpoint table and hands the envelope back, whatever its
// status. Nothing is caught: transport failures arrive as HttpFailure,
// unreadable replies as json::JsonReadError. Arguments go out exactly as
// given (no trimming). Operations are virtual so holders can run over a
// double.
class AuthRepository {
public:
    explicit AuthRepository(std::shared_ptr<ApiService> api);
    virtual ~AuthRepository() = default;

    virtual QCoro::Task<ApiResponse<LoginResponse>> login(QString email, QString password);
    // `register` is a reserved word here.
    virtual QCoro::Task<ApiResponse<json::Json>> registerUser(QString name, QString email, QString password,
                                                              QString passwordConfirmation);
    virtual QCoro::Task<ApiResponse<LoginResponse>> verifyEmail(QString email, QString otp);
    virtual QCoro::Task<ApiResponse<json::Json>> resendVerificationEmail(QString email);
    virtual QCoro::Task<ApiResponse<json::Json>> forgotPassword(QString email);
    virtual QCoro::Task<ApiResponse<ForgotPasswordVerifyResponse>> verifyForgotPassword(QString email, QString otp);
    virtual QCoro::Task<ApiResponse<json::Json>> resetPassword(QString email, QString token, QString password,
                                                               QString passwordConfirmation);
    // A cancelled token ends the request with the cancel failure.
    virtual QCoro::Task<ApiResponse<json::Json>> logout(std::shared_ptr<CancelToken> cancelToken = nullptr);
    virtual QCoro::Task<ApiResponse<json::Json>> deleteAccount();
    // The profile only when the reply's status is exactly "success" and it
    // carries data; none otherwise (no failure).
    virtual QCoro::Task<std::optional<account::UserProfile>> getProfile();
    virtual QCoro::Task<ApiResponse<json::Json>> updateProfile(QString name);
    // One part "avatar" from the file at the path, named after the path's
    // last component, typed by its extension. An unreadable file fails
    // before anything is sent.
    virtual QCoro::Task<ApiResponse<json::Json>> uploadAvatar(QString path);

protected:
    AuthRepository() = default;

private:
    std::shared_ptr<ApiService> api_;
};

}  // namespace stocura::auth
