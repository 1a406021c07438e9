/*
 * Builds the paused view from top to bottom: the app bar, the scanned tag list, then a bottom
 * block with the status strip and the Clear and Match buttons. A ScanStateFollower redraws all of
 * these from the scan and link states, at most once per frame. It also keeps a copy of the tags it
 * last drew, which Match passes to handleMatchPressed along with the scan's arguments. The bottom
 * block's side margins follow the view's width through updateInsets.
 */
#include "features/audit/ui/widgets/scan/paused_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/theme/app_style.h"
#include "core/utils/content_width.h"
#include "core/widget/asset_image.h"
#include "core/widget/custom_button.h"
#include "core/widget/page_layout.h"
#include "features/audit/provider/scan/audit_scan_notifier.h"
#include "features/audit/ui/pages/scan/scan_match.h"
#include "features/audit/ui/widgets/scan/custom_app_bar.h"
#include "features/audit/ui/widgets/scan/icon_button_content.h"
#include "features/audit/ui/widgets/scan/scan_assets.h"
#include "features/audit/ui/widgets/scan/scan_state_follower.h"
#include "features/audit/ui/widgets/scan/scan_status_strip.h"
#include "features/audit/ui/widgets/scan/tag_list_model.h"
#include "features/audit/ui/widgets/scan/tag_list_view.h"

namespace stocura {

// For example, an error "timeout" gives "Scan could not start: timeout".
QString PausedView::scanErrorLine(const QString& error) { return QStringLiteral("Scan could not start: ") + error; }

PausedView::PausedView(ProviderContainer& container, AuditScanArgs args, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), container_(container), args_(std::move(args)) {
    setObjectName(QStringLiteral("PausedView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Title and subtitle start empty; the follower's first draw, made inside its constructor
    // below, fills them.
    appBar_ = new CustomAppBar(QString(), QString(), std::move(onClose), this);
    column->addWidget(appBar_);
    model_ = new TagListModel(this);
    column->addWidget(new TagListView(model_, this), 1);

    bottom_ = new QWidget(this);
    auto* bottom = new QVBoxLayout(bottom_);
    bottom->setSpacing(scaledH(AppSpacing::m));
    strip_ = new ScanStatusStrip(new AssetImage(QString::fromLatin1(ScanAssets::kScannerCancel)),
                                 QStringLiteral(" Tags found"), bottom_);
    bottom->addWidget(strip_);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(scaledW(AppSpacing::m));
    auto* clear = new CustomOutlinedButton(
        buttonLabel(QStringLiteral("Clear")), [this] { auditScanNotifier(container_).clearScannedList(); }, bottom_);
    clear->setObjectName(QStringLiteral("ClearButton"));
    buttons->addWidget(clear, 1);
    auto* match = new CustomButton(
        iconButtonContent(QString::fromLatin1(ScanAssets::kMatchIcon), QStringLiteral("Match")),
        [this] {
            // Passes drawnTags_, the tags on screen, rather than a fresh read of the state; the
            // hand-off runs detached.
            runDetached(handleMatchPressed(this, container_, drawnTags_, args_), QStringLiteral("scan hand-off"));
        },
        bottom_);
    match->setObjectName(QStringLiteral("MatchButton"));
    buttons->addWidget(match, 1);
    bottom->addLayout(buttons);
    column->addWidget(bottom_);
    // Sets the margins for the current width now; resizeEvent redoes them when the width changes.
    updateInsets();

    follower_ =
        new ScanStateFollower(this, container, [this](const AuditScanState& scan, const BleConnectionState& link) {
            // Stored before the widgets are updated, so Match posts exactly the tags this draw
            // shows.
            drawnTags_ = scan.scannedTags;
            appBar_->setTitle(QStringLiteral("Scanned list (%1)").arg(scan.scannedTags.size()));
            appBar_->setSubtitle(readerSubtitle(link));
            model_->setTags(scan.scannedTags);
            // A failed start replaces "Scan stopped" with the error line in the strip.
            if (scan.scanError)
                strip_->setError(scanErrorLine(*scan.scanError));
            else
                strip_->setStatus(QStringLiteral("Scan stopped"));
            // Set on every draw; setCount itself skips an unchanged number.
            strip_->setCount(scan.scannedTags.size());
        });
}

void PausedView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateInsets();
}

void PausedView::updateInsets() {
    // The side inset is computed from the view's width with 16 scaled pixels passed as the base;
    // top and bottom use fixed spacings.
    const int inset = int(horizontalInset(width(), scaledW(16)));
    bottom_->layout()->setContentsMargins(inset, scaledH(AppSpacing::m), inset, scaledH(AppSpacing::l));
}

}  // namespace stocura
