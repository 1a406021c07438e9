#pragma once

#include "core/service/http_client/session_expired_presenter.h"

namespace stocura {

// The real "Session expired" sheet: a ReusableConfirmationSheet in a modal
// bottom sheet on the root navigator that neither a tap outside nor the back
// action closes. OK reports ok (the caller then clears the stack to
// "/login"); the close and "Cancel" buttons report cancel. Without a root
// navigator nothing is shown and the result is closed.
class SessionExpiredSheetPresenter final : public SessionExpiredPresenter {
public:
    static constexpr const char* kTitle = "Session expired";
    static constexpr const char* kMessage = "Unauthenticated. Please log in again.";
    static constexpr const char* kConfirmText = "OK";

    QCoro::Task<SessionSheetChoice> show() override;
};

}  // namespace stocura
