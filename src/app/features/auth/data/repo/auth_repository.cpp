/*
 * Implements the account operations as thin coroutines over the shared API service. Each one
 * builds a request body from its arguments, awaits one endpoint call and passes the reply envelope
 * on unchanged. Typed bodies come from the request models, while the reset flows build their JSON
 * by hand on top of a body that holds only the address. Only getProfile inspects the reply,
 * turning anything but a successful reply with data into an empty result.
 */
#include "features/auth/data/repo/auth_repository.h"

#include "core/service/http_client/media_type.h"
#include "features/auth/data/models/login_request.h"
#include "features/auth/data/models/sign_up_request.h"
#include "features/auth/data/models/verify_email_request.h"

namespace stocura::auth {

namespace {
// The starting object for every body keyed by the address; callers add keys to it, so for the
// reset code check the body ends as email and otp.
json::Json emailBody(const QString& email) {
    json::Json body = json::Json::object();
    body["email"] = email.toStdString();
    return body;
}
}  // namespace

AuthRepository::AuthRepository(std::shared_ptr<ApiService> api) : api_(std::move(api)) {}

QCoro::Task<ApiResponse<LoginResponse>> AuthRepository::login(QString email, QString password) {
    // Copying the shared pointer into the coroutine frame keeps the service alive across the
    // suspension even if the repository is destroyed while the call is pending; every operation
    // below does the same.
    const auto api = api_;
    LoginRequest request{std::move(email), std::move(password)};
    co_return co_await api->login<LoginResponse>(std::move(request));
}

QCoro::Task<ApiResponse<json::Json>> AuthRepository::registerUser(QString name, QString email, QString password,
                                                                  QString passwordConfirmation) {
    const auto api = api_;
    SignUpRequest request{std::move(name), std::move(email), std::move(password), std::move(passwordConfirmation)};
    co_return co_await api->registerUser(std::move(request));
}

QCoro::Task<ApiResponse<LoginResponse>> AuthRepository::verifyEmail(QString email, QString otp) {
    const auto api = api_;
    VerifyEmailRequest request{std::move(email), std::move(otp)};
    co_return co_await api->verifyEmail<LoginResponse>(std::move(request));
}

QCoro::Task<ApiResponse<json::Json>> AuthRepository::resendVerificationEmail(QString email) {
    const auto api = api_;
    json::Json body = emailBody(email);
    co_return co_await api->resendVerificationEmail(std::move(body));
}

QCoro::Task<ApiResponse<json::Json>> AuthRepository::forgotPassword(QString email) {
    const auto api = api_;
    json::Json body = emailBody(email);
    co_return co_await api->forgotPassword(std::move(body));
}

QCoro::Task<ApiResponse<ForgotPasswordVerifyResponse>> AuthRepository::verifyForgotPassword(QString email,
                                                                                            QString otp) {
    const auto api = api_;
    json::Json body = emailBody(email);
    body["otp"] = otp.toStdString();
    co_return co_await api->verifyForgotPassword<ForgotPasswordVerifyResponse>(std::move(body));
}

QCoro::Task<ApiResponse<json::Json>> AuthRepository::resetPassword(QString email, QString token, QString password,
                                                                   QString passwordConfirmation) {
    const auto api = api_;
    json::Json body = emailBody(email);
    body["token"] = token.toStdString();
    body["password"] = password.toStdString();
    body["password_confirmation"] = passwordConfirmation.toStdString();
    co_return co_await api->resetPassword(std::move(body));
}

QCoro::Task<ApiResponse<json::Json>> AuthRepository::logout(std::shared_ptr<CancelToken> cancelToken) {
    const auto api = api_;
    co_return co_await api->logout(std::move(cancelToken));
}

QCoro::Task<ApiResponse<json::Json>> AuthRepository::deleteAccount() {
    const auto api = api_;
    co_return co_await api->deleteProfile();
}

QCoro::Task<std::optional<account::UserProfile>> AuthRepository::getProfile() {
    const auto api = api_;
    const ApiResponse<account::UserProfile> reply = co_await api->getProfile<account::UserProfile>();
    // A status other than exactly "success" (for example "Success" or "error"), or a reply without
    // data, yields nullopt; transport and read failures are not caught and still propagate.
    if (reply.response.status != QStringLiteral("success") || !reply.data) co_return std::nullopt;
    co_return *reply.data;
}

QCoro::Task<ApiResponse<json::Json>> AuthRepository::updateProfile(QString name) {
    const auto api = api_;
    json::Json body = json::Json::object();
    body["name"] = name.toStdString();
    co_return co_await api->updateProfile(std::move(body));
}

QCoro::Task<ApiResponse<json::Json>> AuthRepository::uploadAvatar(QString path) {
    const auto api = api_;
    // The part is built from the path before any call is made, so a failure here ends the
    // coroutine with nothing sent.
    FilePart part = FilePart::fromPath(path);
    // Replaces whatever content type the part had with the one mediaTypeFor derives from the file
    // name.
    part.contentType = mediaTypeFor(part.fileName);
    std::vector<FilePart> files;
    files.push_back(std::move(part));
    co_return co_await api->uploadAvatar(std::move(files));
}

}  // namespace stocura::auth
