/*
 * Builds the link update sheet: a SheetLinkForm with the preserve row as extra content, and flags
 * mirrored into the form by refresh. Pressing the form's primary button runs handleUpdate
 * detached. It checks the link, shows loading and asks the repository to update from the sheet
 * with the preserve flag. On success it clears the filters, reloads, runs onDone and closes. A
 * failure marks the form failed until the user edits it again.
 */
#include "features/audit/ui/widgets/stock_taking/update_stock_url_sheet.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/routes/navigator.h"
#include "core/utils/error_extraction.h"
#include "core/utils/utils.h"
#include "core/widget/platform_modal_bottom_sheet.h"
#include "features/audit/provider/stock_list/stock_list_providers.h"
#include "features/audit/provider/stock_taking/stock_taking_providers.h"
#include "features/audit/ui/widgets/stock_list/stock_list_style.h"
#include "features/audit/ui/widgets/stock_taking/sheet_link_form.h"

namespace stocura::stock_taking {

namespace style = stock_list::style;

namespace {
// Returns the row and sets `box` through the reference. The box starts checked to match
// preserveUnmatched_'s default of true.
QWidget* preserveRow(QCheckBox*& box) {
    auto* row = new QWidget();
    row->setObjectName(QStringLiteral("preserveRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(style::w(10));
    box = new QCheckBox(row);
    box->setObjectName(QStringLiteral("preserveUnmatched"));
    box->setChecked(true);
    box->setCursor(Qt::PointingHandCursor);
    // The indicator size is set by style sheet, in scaled pixels, for both width and height.
    box->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px; }").arg(style::r(20)));
    layout->addWidget(box, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(style::h(2));
    auto* title = new QLabel(QStringLiteral("Preserve unmatched stocks"), row);
    title->setFont(style::font(15, QFont::DemiBold));
    auto* subtitle = new QLabel(QStringLiteral("If checked, stocks from the old import that are not found in this new "
                                               "sheet will be kept. If unchecked, all old stock data will be deleted "
                                               "before importing the new sheet."),
                                row);
    subtitle->setWordWrap(true);
    subtitle->setFont(style::font(12));
    QPalette grey = subtitle->palette();
    grey.setColor(QPalette::WindowText, style::kGreyText);
    subtitle->setPalette(grey);
    texts->addWidget(title);
    texts->addWidget(subtitle);
    layout->addLayout(texts, 1);
    return row;
}
}  // namespace

UpdateStockUrlSheet::UpdateStockUrlSheet(int stockTakingId, std::function<void()> onDone, QWidget* parent)
    : QWidget(parent), stockTakingId_(stockTakingId), onDone_(std::move(onDone)) {
    setObjectName(QStringLiteral("updateStockUrlSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // preserveRow fills preserve_ here, so it must run before the toggled connection below uses
    // the pointer.
    form_ = new SheetLinkForm(QStringLiteral("Update"), preserveRow(preserve_), this);
    column->addWidget(form_);
    connect(preserve_, &QCheckBox::toggled, this, [this](bool checked) { preserveUnmatched_ = checked; });
    // Editing only matters after a failure: it clears the failed look once and leaves other states
    // alone.
    connect(form_, &SheetLinkForm::edited, this, [this] {
        if (!syncFailed_) return;
        syncFailed_ = false;
        refresh();
    });
    connect(form_, &SheetLinkForm::primaryPressed, this,
            [this] { runDetached(handleUpdate(), QStringLiteral("stock taking: link update")); });
    // Pushes the starting flags (not loading, not failed) into the form.
    refresh();
}

void UpdateStockUrlSheet::refresh() {
    form_->setFailed(syncFailed_);
    form_->setLoading(isLoading_);
}

QCoro::Task<> UpdateStockUrlSheet::handleUpdate() {
    const StillShown<UpdateStockUrlSheet> shown(this);
    const QString link = form_->link().trimmed();
    // A blank or all-space link shows a toast and leaves every flag unchanged.
    if (link.isEmpty()) {
        Utils::showMyToast(QStringLiteral("Please enter a Google Sheet link"));
        co_return;
    }
    isLoading_ = true;
    syncFailed_ = false;
    refresh();
    auto& c = ProviderContainer::current();
    // The id, providers and callback are copied into the coroutine frame, so later steps do not
    // read members of a sheet that may be gone.
    const int id = stockTakingId_;
    const auto repository = c.read(stockTakingRepoProvider);
    const auto filters = c.read(stock_list::stockFiltersProvider(id));
    const auto list = c.read(stock_list::stockListProvider(id));
    const auto onDone = onDone_;
    std::exception_ptr failure;
    try {
        auto update = repository->updateFromGoogleSheet(id, link, preserveUnmatched_);
        co_await std::move(update);
        // If the sheet went during the upload, the flow stops without touching the flags, the
        // toast or the reload.
        if (!shown) co_return;
        isLoading_ = false;
        refresh();
        Utils::showMyToast(QStringLiteral("Stock updated successfully"));
        filters->reset();
        auto reload = list->resetFilters();
        co_await std::move(reload);
        if (!shown) co_return;
        // onDone runs code outside this sheet, so shown is checked again before the sheet removes
        // its own route.
        if (onDone) onDone();
        if (!shown) co_return;
        if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    // A failure on a sheet that has gone is dropped. Otherwise the form leaves loading, shows the
    // failed state and a toast.
    if (!shown) co_return;
    isLoading_ = false;
    syncFailed_ = true;
    refresh();
    Utils::showMyToast(Utils::extractErrMsg(failure));
}

void showUpdateStockUrlSheet(QWidget* context, int stockTakingId, std::function<void()> onDone) {
    // onDone is moved into the builder once and copied into each sheet the builder makes.
    const std::function<QWidget*()> builder = [stockTakingId, onDone = std::move(onDone)] {
        return new UpdateStockUrlSheet(stockTakingId, onDone);
    };
    ModalSheetOptions options;
    options.isScrollControlled = true;
    showPlatformModalBottomSheet(context, builder, options);
}

}  // namespace stocura::stock_taking
