/*
 * Holds the signed-in user's profile in ProfileState and changes it through the auth repository.
 * fetchProfile replaces the user. updateName and uploadAvatar send a change, then patch a copy of
 * the user taken before the request. Failures are stored as text: for transport errors, the
 * message of the body's "response" object, otherwise a fixed text. Every operation notes the reset
 * counter and publishes nothing once the holder has gone or reset has run since.
 */
#include "features/my_account/provider/profile_notifier.h"

#include "async/attempt.h"
#include "core/data/models/response_wrapper.h"
#include "core/service/http_client/http_failure.h"

namespace stocura {

namespace {

// The failure as a transport error, or null for any other kind.
const HttpFailure* asTransportError(const std::exception_ptr& failure, std::optional<HttpFailure>& holder) {
    // Copied into the caller's holder because the object caught from a rethrown exception_ptr may
    // be a copy that ends with the handler.
    try {
        std::rethrow_exception(failure);
    } catch (const HttpFailure& transport) {
        holder.emplace(transport);
        return &*holder;
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

ProfileNotifier::ProfileNotifier(std::shared_ptr<auth::AuthRepository> repository)
    : StateNotifier<ProfileState>(ProfileState{}), repository_(std::move(repository)) {}

// Only a body whose "response" object reads as a ResponseWrapper gives a message. No reply, a
// non-object body, a missing key or a JsonReadError each give the fallback. Unlike
// wrapTransportError, the body's own top-level message is never used.
QString ProfileNotifier::messageFromTransportError(const HttpFailure& failure, const QString& fallback) {
    if (!failure.response()) return fallback;
    const json::Json* object = failure.response()->body.object();
    if (!object) return fallback;
    try {
        const json::ObjectReader reader(*object);
        return ResponseWrapper::fromJson(
                   json::ObjectReader(reader.requireKey("response"), reader.childPath("response")))
            .message;
    } catch (const json::JsonReadError&) {
        return fallback;
    }
}

QCoro::Task<> ProfileNotifier::fetchProfile() {
    const auto alive = alive_.watch();
    const auto repository = repository_;
    const std::uint64_t resetsAtStart = resets_;
    setState(state().copyWith({.isLoading = true, .clearError = true}));

    auto [profile, failure] = co_await attempt(repository->getProfile());
    if (alive.expired() || resets_ != resetsAtStart) co_return;
    if (failure) {
        std::optional<HttpFailure> holder;
        const HttpFailure* transport = asTransportError(failure, holder);
        // Errors that are not transport errors get a generic text rather than the fallback.
        const QString text = transport ? messageFromTransportError(
                                             *transport, QStringLiteral("Failed to load profile. Please try again."))
                                       : QStringLiteral("An unexpected error occurred.");
        setState(state().copyWith({.isLoading = false, .error = text}));
        co_return;
    }
    // A call that neither fails nor gives a profile is stored as its own error.
    if (!profile) {
        setState(state().copyWith({.isLoading = false, .error = QStringLiteral("Could not retrieve user profile.")}));
        co_return;
    }
    setState(state().copyWith({.user = std::move(*profile), .isLoading = false}));
}

QCoro::Task<bool> ProfileNotifier::updateName(QString name) {
    // Without a loaded user, nothing is sent and false comes back.
    if (!state().user) co_return false;
    const auto alive = alive_.watch();
    const auto repository = repository_;
    const std::uint64_t resetsAtStart = resets_;
    const account::UserProfile user = *state().user;
    const QString trimmed = name.trimmed();
    // For example, "   " trims to empty and is refused before any request.
    if (trimmed.isEmpty()) {
        setState(state().copyWith({.error = QStringLiteral("Name cannot be empty.")}));
        co_return false;
    }
    // A name that is equal after trimming, such as "Ann " for "Ann", counts as done without a
    // request.
    if (trimmed == user.name.trimmed()) {
        setState(state().copyWith({.clearError = true}));
        co_return true;
    }

    auto [reply, failure] = co_await attempt(repository->updateProfile(trimmed));
    if (alive.expired() || resets_ != resetsAtStart) co_return false;
    const QString fallback = QStringLiteral("Failed to update profile. Please try again.");
    if (failure) {
        std::optional<HttpFailure> holder;
        const HttpFailure* transport = asTransportError(failure, holder);
        setState(state().copyWith({.error = transport ? messageFromTransportError(*transport, fallback) : fallback}));
        co_return false;
    }
    // A reply that arrived but does not report success stores its own message.
    if (!reply->response.succeeded()) {
        setState(state().copyWith({.error = reply->response.message}));
        co_return false;
    }
    // The copy taken before the request is the base, with only the trimmed name changed.
    account::UserProfile renamed = user;
    renamed.name = trimmed;
    setState(state().copyWith({.user = std::move(renamed), .clearError = true}));
    co_return true;
}

QCoro::Task<bool> ProfileNotifier::uploadAvatar(QString imagePath) {
    if (!state().user) co_return false;
    const auto alive = alive_.watch();
    const auto repository = repository_;
    const std::uint64_t resetsAtStart = resets_;
    const account::UserProfile user = *state().user;

    auto [reply, failure] = co_await attempt(repository->uploadAvatar(imagePath));
    if (alive.expired() || resets_ != resetsAtStart) co_return false;
    const QString fallback = QStringLiteral("Failed to upload avatar. Please try again.");
    if (failure) {
        std::optional<HttpFailure> holder;
        const HttpFailure* transport = asTransportError(failure, holder);
        setState(state().copyWith({.error = transport ? messageFromTransportError(*transport, fallback) : fallback}));
        co_return false;
    }
    // Success needs "success", an object as data and a text "avatar_url";
    // data of another kind or a non-text URL is an error of the reply's shape.
    const json::Json* url = nullptr;
    bool badShape = false;
    if (reply->response.succeeded() && reply->data) {
        if (!reply->data->is_object()) {
            badShape = true;
        } else if (const auto it = reply->data->find("avatar_url"); it != reply->data->end() && !it->is_null()) {
            if (it->is_string())
                url = &*it;
            else
                badShape = true;
        }
    }
    if (badShape) {
        setState(state().copyWith({.error = fallback}));
        co_return false;
    }
    // Also reached when the reply does not report success or has no data.
    if (!url) {
        setState(state().copyWith({.error = reply->response.message}));
        co_return false;
    }
    account::UserProfile updated = user;
    updated.avatar = json::toQString(*url);
    setState(state().copyWith({.user = std::move(updated), .clearError = true}));
    co_return true;
}

void ProfileNotifier::reset() {
    // Makes every running operation stale before clearing the state.
    ++resets_;
    setState(ProfileState{});
}

}  // namespace stocura
