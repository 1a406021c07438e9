#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

#include "state/provider.h"

namespace stocura {

// How the "Session expired" sheet was closed.
enum class SessionSheetChoice { ok, cancel, closed };

// Shows the blocking "Session expired" sheet on the root navigator and
// completes when it closes. The sheet itself does not navigate: on ok the
// caller clears the navigation stack to the sign-in page.
class SessionExpiredPresenter {
public:
    using Factory = std::function<std::shared_ptr<SessionExpiredPresenter>()>;

    virtual ~SessionExpiredPresenter() = default;
    // This base shows nothing and reports the sheet as closed; the provider
    // gives the one the UI layer installed (the real sheet,
    // SessionExpiredSheetPresenter in core/widget).
    virtual QCoro::Task<SessionSheetChoice> show();

    // What sessionExpiredPresenterProvider creates from now on; an empty
    // factory brings back this base.
    static void installDefault(Factory factory);
};

extern const Provider<SessionExpiredPresenter> sessionExpiredPresenterProvider;

}  // namespace stocura
