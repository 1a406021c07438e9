#include "core/service/http_client/session_expired_presenter.h"

namespace stocura {

QCoro::Task<SessionSheetChoice> SessionExpiredPresenter::show() { co_return SessionSheetChoice::closed; }

const Provider<SessionExpiredPresenter> sessionExpiredPresenterProvider{
    "sessionExpiredPresenter", [](ProviderContainer&) { return std::make_shared<SessionExpiredPresenter>(); }};

}  // namespace stocura
