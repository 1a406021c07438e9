/*
 * Shows the session-expired prompt on the root navigator and turns the sheet's route result into a
 * SessionSheetChoice. The builder makes a ReusableConfirmationSheet whose confirm removes the
 * route with the marker kOk, and blocks the back action with a PopScope; the options turn off
 * dismissal by tapping outside.
 */
#include "core/widget/session_expired_sheet.h"

#include <QPointer>

#include "core/routes/navigator.h"
#include "core/routes/navigator_key.h"
#include "core/routes/pop_scope.h"
#include "core/widget/platform_modal_bottom_sheet.h"
#include "core/widget/reusable_confirmation_sheet.h"

namespace stocura {

namespace {
// Route value that marks the OK press; any other result, including none, maps to cancel.
const QString kOk = QStringLiteral("ok");
}

QCoro::Task<SessionSheetChoice> SessionExpiredSheetPresenter::show() {
    Navigator* root = Config::navigatorKey().currentState();
    // Without a root navigator nothing can be shown, and this is reported as closed rather than
    // cancel.
    if (!root) co_return SessionSheetChoice::closed;

    auto builder = [] {
        auto sheet = std::make_shared<QPointer<ReusableConfirmationSheet>>();
        auto* content = new ReusableConfirmationSheet(QString::fromLatin1(kTitle), QString::fromLatin1(kMessage),
                                                      QString::fromLatin1(kConfirmText),
                                                      /*showIcon=*/true, [sheet] {
                                                          if (!*sheet) return;
                                                          if (Navigator* navigator = Navigator::of(sheet->data()))
                                                              navigator->removeRoute(sheet->data(), kOk);
                                                      });
        *sheet = content;
        // The back action must not close it.
        new PopScope(content, /*canPop=*/false);
        return static_cast<QWidget*>(content);
    };
    ModalSheetOptions options;
    options.isDismissible = false;
    RouteResult closed = showPlatformModalBottomSheet(root, builder, options);
    const QVariant result = co_await closed;
    // Example: confirm resolves with "ok" and gives ok; close or Cancel resolves with no value,
    // whose toString is empty, and gives cancel.
    co_return result.toString() == kOk ? SessionSheetChoice::ok : SessionSheetChoice::cancel;
}

}  // namespace stocura
