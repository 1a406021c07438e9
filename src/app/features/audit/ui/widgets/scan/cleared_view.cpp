/*
 * Lays out the cleared view as a column. At the top is the shared app bar, with a fixed zero
 * count. Below it are a centred message and a Rescan button that starts scanning through the audit
 * scan notifier. A follower keeps the bar's subtitle in step with the reader link.
 */
#include "features/audit/ui/widgets/scan/cleared_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/theme/app_style.h"
#include "core/theme/light_theme.h"
#include "core/widget/custom_button.h"
#include "core/widget/page_layout.h"
#include "core/widget/text_label.h"
#include "features/audit/provider/scan/audit_scan_notifier.h"
#include "features/audit/ui/widgets/scan/custom_app_bar.h"
#include "features/audit/ui/widgets/scan/scan_state_follower.h"

namespace stocura {

ClearedView::ClearedView(ProviderContainer& container, std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), container_(container) {
    setObjectName(QStringLiteral("ClearedView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The title stays at a count of zero because the list was just emptied; only the subtitle is
    // updated later.
    appBar_ = new CustomAppBar(QStringLiteral("Scanned Items (0)"), QString(), std::move(onClose), this);
    column->addWidget(appBar_);

    auto* body = new QWidget(this);
    auto* centre = new QVBoxLayout(body);
    centre->setContentsMargins(pageInsets());
    centre->setSpacing(scaledH(AppSpacing::s));
    // Equal stretches above and below the block centre the messages and the button vertically.
    centre->addStretch(1);
    centre->addWidget(textLabel(QStringLiteral("Your scanned list has been removed!"), TextStyle::titleMedium,
                                {.color = AppColors::textDark, .weight = QFont::Bold, .alignment = Qt::AlignCenter},
                                body));
    centre->addWidget(textLabel(QStringLiteral("Re-scan again to show tags list here!"), TextStyle::bodyMedium,
                                {.color = AppColors::textMuted, .alignment = Qt::AlignCenter}, body));
    centre->addSpacing(scaledH(AppSpacing::l));
    auto* rescan = new CustomButton(
        buttonLabel(QStringLiteral("Rescan")),
        [this] { runDetached(auditScanNotifier(container_).startScanning(), QStringLiteral("audit scan start")); },
        body);
    rescan->setObjectName(QStringLiteral("RescanButton"));
    centre->addWidget(rescan);
    centre->addStretch(1);
    column->addWidget(body, 1);

    // The follower draws once now, then at most once per frame on scan or link changes. Only the
    // link state is used here, to name the connected reader. It is a child of this view and is
    // destroyed with it.
    follower_ = new ScanStateFollower(this, container, [this](const AuditScanState&, const BleConnectionState& link) {
        appBar_->setSubtitle(readerSubtitle(link));
    });
}

}  // namespace stocura
