#include "core/service/http_client/session_expired_presenter.h"

#include "core/service/http_client/session_expired_sheet.h"

namespace stocura {

QCoro::Task<SessionSheetChoice> SessionExpiredPresenter::show() { co_return SessionSheetChoice::closed; }

const Provider<SessionExpiredPresenter> sessionExpiredPresenterProvider{
    "sessionExpiredPresenter", [](ProviderContainer&) -> std::shared_ptr<SessionExpiredPresenter> {
        return std::make_shared<SessionExpiredSheetPresenter>();
    }};

}  // namespace stocura
