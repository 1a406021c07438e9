/*
 * Implements the "Create stock list" button. The constructor reads the shared mapping notifier and
 * binds its loading flag to the button's press handler, so presses are ignored while a submission
 * runs. A press starts submit detached. submit builds the map request from the assign-fields and
 * preview holders and sends it with the stock-taking id behind the app-wide loading overlay. It
 * then either shows a completion dialog and replaces the routes with the new stock list, or pops
 * the wizard and shows the failure dialog. Exceptions end in a log line and a toast.
 */
#include "features/audit/ui/widgets/stock_taking/stock_list_primary_action_button.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/port/route_names.h"
#include "core/routes/navigator.h"
#include "core/utils/error_extraction.h"
#include "core/utils/utils.h"
#include "core/widget/custom_button.h"
#include "core/widget/platform_dialog.h"
#include "features/audit/data/models/stock_list/stock_list_args.h"
#include "features/audit/provider/stock_taking/stock_taking_log.h"
#include "features/audit/provider/stock_taking/stock_taking_providers.h"
#include "features/audit/provider/stock_taking/wizard_rules.h"
#include "features/audit/ui/widgets/stock_taking/wizard_style.h"
#include "state/bind.h"

namespace stocura::stock_taking {

namespace {
// Dialog text used when the mapping notifier's state holds no error message.
const QString kUnexpected = QStringLiteral("An unexpected error occurred while mapping stock fields.");
}

StockListPrimaryActionButton::StockListPrimaryActionButton(StockTakingData data, QWidget* parent)
    : QWidget(parent), data_(std::move(data)) {
    mapping_ = ProviderContainer::current().read(mappingProvider);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    button_ = new CustomButton(buttonLabel(QStringLiteral("Create stock list"), 14 + wizardStyle::kBump),
                               std::function<void()>(), this);
    button_->setObjectName(QStringLiteral("createStockListButton"));
    layout->addWidget(button_);
    // Runs on every mapping state change: loading gives an empty handler, and any other state
    // gives one that starts a submission.
    bindState<MappingNotifier>(this, mapping_, [this](const MappingState& s) {
        button_->setOnPressed(s.loading ? std::function<void()>() : [this] {
            // The submission task runs detached from the click; the string labels it.
            runDetached(submit(), QStringLiteral("wizard: create stock list"));
        });
    });
}

QCoro::Task<> StockListPrimaryActionButton::submit() {
    // shown is checked after each co_await, because the reply or dialog result can arrive after
    // the page has gone; every later UI step goes through it.
    const StillShown<QWidget> shown(this);
    // A local copy of the shared pointer keeps the notifier alive for the whole coroutine, even if
    // this widget is destroyed mid-await.
    const auto mapping = mapping_;
    std::exception_ptr failure;
    try {
        auto& c = ProviderContainer::current();
        const MapRequest request =
            wizard::mapRequestFor(c.read(assignFieldsProvider)->state(), c.read(previewStockProvider)->state());
        // A missing id becomes 0 and is rejected before the overlay appears or any request is
        // sent.
        const int id = data_.stockTakingId.value_or(0);
        if (id == 0) {
            Utils::showMyToast(QStringLiteral("Invalid stock_taking_id"));
            co_return;
        }
        Utils::showAppLoading();
        auto submission = mapping->submit(request, id);
        const std::optional<MapResponse> reply = co_await std::move(submission);
        // The overlay is hidden here for the normal path and again after the catch for thrown
        // errors.
        Utils::hideAppLoading();
        // Success needs a reply, a response and the status "success"; any missing part counts as
        // failure.
        const bool success = reply && reply->response && reply->response->status == QLatin1String("success");
        if (success && shown) {
            const QString message = reply->response->message.value_or(QStringLiteral("Done."));
            const QString code = reply->data && reply->data->stockTaking
                                     ? reply->data->stockTaking->code.value_or(QString())
                                     : QString();
            // A QPointer lets the OK action find out whether the widget is gone before it looks up
            // a navigator.
            QPointer<QWidget> self(shown.get());
            const QList<PlatformDialogAction> actions{PlatformDialogAction{QStringLiteral("OK"), [self] {
                                                                               // pop(true) closes the dialog with true, which is
                                                                               // the value the awaited result below reads.
                                                                               if (Navigator* n = Navigator::of(self))
                                                                                   n->pop(true);
                                                                           }}};
            RouteResult closed = showPlatformDialog(shown.get(), QStringLiteral("Mapping Complete"),
                                                    message + QStringLiteral("\nStock Taking: ") + code, actions);
            const QVariant ok = co_await closed;
            if (!ok.toBool() || !shown) co_return;  // dismissed outside: the wizard stays on step 2
            if (Navigator* navigator = Navigator::of(shown.get()))
                navigator->pushNamedAndRemoveUntil(QString::fromLatin1(Routes::kStockList), isFirstRoute(),
                                                   QVariant::fromValue(StockListArgs{id, false}));
            co_return;
        }
        // Reached on failure, or on success after the page has gone, which this check ends
        // quietly.
        if (!shown) co_return;
        QPointer<Navigator> navigator = Navigator::of(shown.get());
        if (!navigator) co_return;
        // The message comes from the notifier's state after the submission, not from the reply.
        const QString text = mapping->state().error.value_or(kUnexpected);
        navigator->pop();  // the wizard
        // After the frame in which the wizard went, on the navigator itself.
        QTimer::singleShot(0, navigator.data(), [navigator, text] {
            // navigator is a QPointer, so if it is destroyed before the timer fires, the dialog is
            // skipped.
            if (!navigator) return;
            showPlatformDialog(navigator, QStringLiteral("New Filed Upload Failed"), text,
                               {PlatformDialogAction{QStringLiteral("OK")}}, false);
        });
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // Only the catch path reaches here, since every path inside the try ends in co_return.
    Utils::hideAppLoading();
    qCWarning(lcStockTaking).noquote() << QStringLiteral("Mapping submit failed: ") + describeException(failure);
    Utils::showMyToast(Utils::extractErrMsg(failure));
}

}  // namespace stocura::stock_taking
