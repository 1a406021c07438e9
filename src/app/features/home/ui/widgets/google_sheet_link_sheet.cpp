/*
 * Builds the sheet where a Google Sheet link is entered and imported as a stock taking. A press of
 * the form trims the link and starts the import as a detached coroutine. The result comes back
 * only through the shared stock taking holder, whose state changes drive the form's loading and
 * failed looks. An error shows a dialog. Data runs the callback, closes this sheet and opens the
 * assign preview wizard route with that data.
 */
#include "features/home/ui/widgets/google_sheet_link_sheet.h"

#include <QVBoxLayout>

#include "async/detached.h"
#include "core/port/route_names.h"
#include "core/routes/navigator.h"
#include "core/utils/error_extraction.h"
#include "core/widget/platform_dialog.h"
#include "core/widget/platform_modal_bottom_sheet.h"
#include "features/audit/provider/stock_taking/stock_taking_providers.h"
#include "features/audit/ui/widgets/stock_taking/sheet_link_form.h"
#include "state/bind.h"

namespace stocura::stock_taking {

namespace {
// The holder is taken by value, so the coroutine frame keeps it alive even if the sheet is
// destroyed while the import runs.
QCoro::Task<> importLink(std::shared_ptr<StockTakingNotifier> holder, QString link) {
    auto sync = holder->syncFromGoogleSheet(link);
    co_await std::move(sync);
}
}  // namespace

GoogleSheetLinkSheet::GoogleSheetLinkSheet(std::function<void()> onImported, QWidget* parent)
    : QWidget(parent), onImported_(std::move(onImported)) {
    setObjectName(QStringLiteral("googleSheetLinkSheet"));
    holder_ = ProviderContainer::current().read(stockTakingProvider);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    form_ = new SheetLinkForm(QStringLiteral("Sync"), nullptr, this);
    column->addWidget(form_);

    connect(form_, &SheetLinkForm::primaryPressed, this, [this] { sync(); });
    connect(form_, &SheetLinkForm::edited, this, [this] {
        // Any edit clears a previous failure look, and only when that look is set.
        if (form_->failed()) form_->setFailed(false);
    });

    bindState<StockTakingNotifier>(
        this, holder_, [this](const StockTakingState& s) { form_->setLoading(s.isLoading()); },
        [this](const StockTakingState&, const StockTakingState& next) {
            if (!StillShown<QWidget>(this)) return;
            if (next.hasValue()) {
                form_->setFailed(false);
                // A success without data clears the failed look and leaves the sheet open.
                if (!next.value()) return;
                const StockTakingData data = *next.value();
                if (onImported_) onImported_();
                Navigator* navigator = Navigator::of(this);
                if (!navigator) return;
                // The sheet's route is removed before the push, so the wizard takes the sheet's
                // place instead of stacking over it.
                navigator->removeRoute(this);
                navigator->pushNamed(QString::fromLatin1(Routes::kAssignPreviewWizard), QVariant::fromValue(data));
            } else if (next.hasError()) {
                form_->setFailed(true);
                showPlatformDialog(this, QStringLiteral("Sync Error"), Utils::extractErrMsg(next.error()),
                                   {PlatformDialogAction{QStringLiteral("OK")}});
            }
        });
}

void GoogleSheetLinkSheet::sync() {
    const QString link = form_->link().trimmed();
    // An empty or whitespace-only link starts nothing and keeps any failure look.
    if (link.isEmpty()) return;
    form_->setFailed(false);
    // Not awaited: the outcome arrives as a change of the holder's state; the
    // failure it re-raises goes to the uncaught-error handler, which logs it.
    runDetached(importLink(holder_, link), QStringLiteral("stock taking: link import"));
}

void showGoogleSheetLinkSheet(QWidget* context, std::function<void()> onImported) {
    // Each call of the builder makes a new sheet with its own copy of the callback.
    const std::function<QWidget*()> builder = [onImported = std::move(onImported)] {
        return new GoogleSheetLinkSheet(onImported);
    };
    ModalSheetOptions options;
    options.isScrollControlled = true;
    showPlatformModalBottomSheet(context, builder, options);
}

}  // namespace stocura::stock_taking
