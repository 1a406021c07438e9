/*
 * Lets the UI layer install its own session-expired presenter: a function-local factory slot feeds
 * the provider, which builds the silent base class while the slot is empty.
 */
#include "core/service/http_client/session_expired_presenter.h"

namespace stocura {

namespace {
SessionExpiredPresenter::Factory& installedFactory() {
    static SessionExpiredPresenter::Factory factory;
    return factory;
}
}  // namespace

// Completes at once without showing anything.
QCoro::Task<SessionSheetChoice> SessionExpiredPresenter::show() { co_return SessionSheetChoice::closed; }

void SessionExpiredPresenter::installDefault(Factory factory) { installedFactory() = std::move(factory); }

const Provider<SessionExpiredPresenter> sessionExpiredPresenterProvider{
    "sessionExpiredPresenter", [](ProviderContainer&) -> std::shared_ptr<SessionExpiredPresenter> {
        if (const auto& factory = installedFactory()) return factory();
        return std::make_shared<SessionExpiredPresenter>();
    }};

}  // namespace stocura
