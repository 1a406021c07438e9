#pragma once

#include <qcoro/qcorotask.h>

#include "state/provider.h"

namespace stocura {

// How the "Session expired" sheet was closed.
enum class SessionSheetChoice { ok, cancel, closed };

// Shows the blocking "Session expired" sheet on the root navigator and
// completes when it closes. The sheet itself does not navigate: on ok the
// caller clears the navigation stack to the sign-in page.
class SessionExpiredPresenter {
public:
    virtual ~SessionExpiredPresenter() = default;
    // This base shows nothing and reports the sheet as closed; the provider
    // gives the real sheet (SessionExpiredSheetPresenter).
    virtual QCoro::Task<SessionSheetChoice> show();
};

extern const Provider<SessionExpiredPresenter> sessionExpiredPresenterProvider;

}  // namespace stocura
