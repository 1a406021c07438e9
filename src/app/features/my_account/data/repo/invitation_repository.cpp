/*
 * Wraps ApiService's invitation calls and turns every failure into ApiException. Listing returns
 * the list as given. Accepting also treats as a failure a reply that arrived without a transport
 * error but without the exact status "success".
 */
#include "features/my_account/data/repo/invitation_repository.h"

#include "core/error/api_exception.h"
#include "core/service/http_client/http_failure.h"
#include "features/my_account/data/repo/transport_error.h"

namespace stocura::account {

namespace {

// Every failure as ApiException: transport errors wrapped, an ApiException
// as it is, anything else with its own text.
[[noreturn]] void raiseAsApiException(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const HttpFailure& transport) {
        // No blankIsNone here: a blank client message is raised as it is, unlike in the reader
        // repository.
        throw wrapTransportError(transport);
    } catch (const ApiException&) {
        throw;
    } catch (const std::exception& other) {
        throw ApiException(QString::fromUtf8(other.what()));
    } catch (...) {
        throw ApiException(QStringLiteral("unknown error"));
    }
}

}  // namespace

InvitationRepository::InvitationRepository(std::shared_ptr<ApiService> api) : api_(std::move(api)) {}

QCoro::Task<std::vector<AccountInvitation>> InvitationRepository::fetchInvitations() {
    // Copied so the service is held across the await without reading the member afterwards.
    const auto api = api_;
    std::exception_ptr failure;
    try {
        ApiResponse<std::vector<AccountInvitation>> reply = co_await api->getInvitations<AccountInvitation>();
        co_return reply.data.value_or(std::vector<AccountInvitation>{});
    } catch (...) {
        failure = std::current_exception();
    }
    raiseAsApiException(failure);
}

QCoro::Task<ApiResponse<AcceptedInvitationData>> InvitationRepository::acceptInvitation(QString token) {
    const auto api = api_;
    std::exception_ptr failure;
    try {
        ApiResponse<AcceptedInvitationData> reply = co_await api->acceptInvitation<AcceptedInvitationData>(token);
        // Compared exactly, so "Success" or an empty status counts as a refusal.
        if (reply.response.status != QStringLiteral("success")) {
            const QString& message = reply.response.message;
            // No HTTP status is passed because the transport succeeded; the envelope's code
            // travels along. The resulting ApiException passes unchanged through
            // raiseAsApiException.
            throw ApiException(
                message.isEmpty() ? QStringLiteral("Failed to accept invitation. Please try again.") : message,
                std::nullopt, reply.response.code);
        }
        co_return reply;
    } catch (...) {
        failure = std::current_exception();
    }
    raiseAsApiException(failure);
}

}  // namespace stocura::account
