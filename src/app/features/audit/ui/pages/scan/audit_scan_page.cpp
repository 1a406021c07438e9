#include "features/audit/ui/pages/scan/audit_scan_page.h"

#include <QApplication>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/routes/navigator.h"
#include "core/routes/pop_scope.h"
#include "core/widget/page_layout.h"
#include "core/widget/reusable_confirmation_sheet.h"
#include "features/audit/provider/scan/audit_scan_notifier.h"
#include "features/audit/ui/widgets/scan/cleared_view.h"
#include "features/audit/ui/widgets/scan/countdown_view.h"
#include "features/audit/ui/widgets/scan/paused_view.h"
#include "features/audit/ui/widgets/scan/scanning_view.h"

namespace stocura {

QWidget* AuditScanPage::create(const QVariant& argument) {
    return new AuditScanPage(ProviderContainer::current(), argument.value<AuditScanArgs>());
}

AuditScanPage::AuditScanPage(ProviderContainer& container, AuditScanArgs args, QWidget* parent)
    : QWidget(parent), container_(container), args_(std::move(args)), scan_(container_.read(auditScanProvider)) {
    setObjectName(QStringLiteral("AuditScanPage"));
    // Keeps the keyboard focus when a view goes with the focused button, so
    // that the back action still reaches the navigator.
    setFocusPolicy(Qt::ClickFocus);
    paintPageBackground(this);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    // The back action decides here too, so that it cannot drop read tags
    // unasked.
    new PopScope(this, /*canPop=*/false, [this](bool didPop) {
        if (!didPop) requestLeave(LeaveBy::backAction);
    });
    showViewFor(scan_->state().status);
    // A new view from the next turn of the event loop: the change may come
    // from a button of the view being replaced.
    statusChanges_ = scan_->listen([this](const AuditScanState& previous, const AuditScanState& next) {
        if (previous.status == next.status || switchPending_) return;
        switchPending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                switchPending_ = false;
                showViewFor(scan_->state().status);
            },
            Qt::QueuedConnection);
    });
}

AuditScanPage::~AuditScanPage() {
    statusChanges_.cancel();
    // The views go before the scan state they draw.
    delete view_;
    view_ = nullptr;
}

void AuditScanPage::requestLeave(LeaveBy way) {
    if (asking_ || isClosed(this)) return;
    if (scan_->state().scannedTags.empty()) {
        leave(way);
        return;
    }
    runDetached(askBeforeLeaving(way), QStringLiteral("audit scan: ask before leaving"));
}

QCoro::Task<> AuditScanPage::askBeforeLeaving(LeaveBy way) {
    const StillShown<AuditScanPage> shown(this);
    asking_ = true;
    // The scan goes on under the sheet: "Cancel" finds it as it was.
    RouteResult closed = askForConfirmation(this, QStringLiteral("Leave the scan?"),
                                            QStringLiteral("The tags read so far will be lost."),
                                            QStringLiteral("Leave"), true, QStringLiteral("LeaveScanSheet"));
    const QVariant confirmed = co_await closed;
    if (!shown) co_return;
    asking_ = false;
    if (confirmed.toBool()) leave(way);
}

void AuditScanPage::leave(LeaveBy way) {
    switch (way) {
    case LeaveBy::closeButton:
        auditScanNotifier(container_).cancelProcess(this);  // may delete this page later, not now
        break;
    case LeaveBy::backAction:
        if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
        break;
    }
}

void AuditScanPage::showViewFor(AuditScanStatus status) {
    if (shown_ == status) return;
    shown_ = status;
    QWidget* next = nullptr;
    const auto onClose = [this] { requestLeave(LeaveBy::closeButton); };
    switch (status) {
    case AuditScanStatus::countdown:
        next = new CountdownView(container_, args_, this);
        break;
    case AuditScanStatus::scanning:
        next = new ScanningView(container_, args_, onClose, this);
        break;
    case AuditScanStatus::paused:
        next = new PausedView(container_, args_, onClose, this);
        break;
    case AuditScanStatus::cleared:
        next = new ClearedView(container_, onClose, this);
        break;
    }
    if (view_) {
        layout_->removeWidget(view_);
        delete view_;
    }
    view_ = next;
    layout_->addWidget(view_);
    if (!QApplication::focusWidget()) setFocus(Qt::OtherFocusReason);
}

}  // namespace stocura
