/*
 * Builds the countdown view as a two-page stack. One page is a preparing page with a spinner while
 * the expected RFIDs load. The other is a counting page with the scan picture and the countdown
 * text. The view owns an ExpectedRfidsLoader, whose loading starts after the first frame. render()
 * runs on every change of the loader or the scan state: it picks the page from the loader's loaded
 * flag and writes the scan state's countdown value. Both pages have a Cancel button that calls the
 * notifier's cancelProcess with this view.
 */
#include "features/audit/ui/widgets/scan/countdown_view.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/demo/demo_mode_notifier.h"
#include "core/theme/app_style.h"
#include "core/theme/light_theme.h"
#include "core/widget/app_icons.h"
#include "core/widget/asset_image.h"
#include "core/widget/custom_button.h"
#include "core/widget/page_layout.h"
#include "core/widget/post_frame_callback.h"
#include "core/widget/spinner.h"
#include "core/widget/text_label.h"
#include "features/audit/provider/scan/audit_scan_notifier.h"
#include "features/audit/provider/scan/expected_rfids_loader.h"
#include "features/audit/ui/widgets/scan/scan_assets.h"
#include "state/bind.h"

namespace stocura {

namespace {

// Builds an outlined button whose content is a close icon and a "Cancel" label, centred in a row.
// The container is captured by reference, so it must outlive the button.
QWidget* cancelButton(QWidget* view, ProviderContainer& container, const QString& name) {
    auto* content = new QWidget();
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(scaledW(AppSpacing::s));
    row->addStretch(1);
    auto* icon = new QLabel(content);
    const int side = scaledR(20);
    // The icon is drawn for the view's pixel ratio, so it stays sharp on high-density screens.
    icon->setPixmap(closeIcon(QSize(side, side), AppColors::textDark, view->devicePixelRatioF()));
    row->addWidget(icon);
    row->addWidget(buttonLabel(QStringLiteral("Cancel")));
    row->addStretch(1);
    auto* button =
        new CustomOutlinedButton(content, [view, &container] { auditScanNotifier(container).cancelProcess(view); });
    button->setObjectName(name);
    return button;
}

}  // namespace

CountdownView::CountdownView(ProviderContainer& container, AuditScanArgs args, QWidget* parent)
    : QWidget(parent),
      container_(container),
      loader_(std::make_shared<ExpectedRfidsLoader>(container, std::move(args))) {
    setObjectName(QStringLiteral("CountdownView"));
    // Demo mode is read once, so the preparing texts keep their wording even if the mode changes
    // later.
    const bool demo = container.read(demoModeProvider)->state();
    stack_ = new QStackedLayout(this);

    preparing_ = new QWidget(this);
    {
        auto* column = new QVBoxLayout(preparing_);
        column->setContentsMargins(pageInsets());
        column->setSpacing(scaledH(AppSpacing::m));
        column->addStretch(1);
        auto* spinner = new Spinner(AppColors::primary, 4.0, preparing_);
        spinner->setObjectName(QStringLiteral("PreparingSpinner"));
        column->addWidget(spinner, 0, Qt::AlignHCenter);
        auto* title = textLabel(
            demo ? QStringLiteral("Preparing demo RFID list...") : QStringLiteral("Preparing expected RFID list..."),
            TextStyle::titleMedium, {.color = AppColors::textDark, .alignment = Qt::AlignCenter}, preparing_);
        title->setObjectName(QStringLiteral("PreparingTitle"));
        column->addWidget(title);
        auto* hint =
            textLabel(demo ? QStringLiteral("Loading sample inventory data for reviewer walkthrough.")
                           : QStringLiteral("Waiting for /api/scans/get-rfids success before scanning."),
                      TextStyle::bodyMedium, {.color = AppColors::textMuted, .alignment = Qt::AlignCenter}, preparing_);
        hint->setObjectName(QStringLiteral("PreparingHint"));
        column->addWidget(hint);
        column->addSpacing(scaledH(AppSpacing::s));
        column->addWidget(cancelButton(this, container, QStringLiteral("PreparingCancelButton")));
        column->addStretch(1);
    }
    // The preparing page is added first, so the stack shows it until render() switches pages.
    stack_->addWidget(preparing_);

    counting_ = new QWidget(this);
    {
        auto* column = new QVBoxLayout(counting_);
        column->setContentsMargins(pageInsets());
        column->setSpacing(scaledH(AppSpacing::m));
        column->addStretch(1);
        auto* picture = new AssetImage(QString::fromLatin1(ScanAssets::kScanningAnimation), counting_);
        picture->setFixedSize(squareW(180));
        column->addWidget(picture, 0, Qt::AlignHCenter);
        countdown_ =
            textLabel(QString(), TextStyle::titleLarge,
                      {.color = AppColors::textDark, .weight = QFont::Bold, .alignment = Qt::AlignCenter}, counting_);
        countdown_->setObjectName(QStringLiteral("CountdownText"));
        column->addWidget(countdown_);
        auto* hint =
            textLabel(QStringLiteral("Ensure your RFID scanner is in range and discoverable"), TextStyle::bodyMedium,
                      {.color = AppColors::textMuted, .alignment = Qt::AlignCenter}, counting_);
        column->addWidget(hint);
        column->addStretch(1);
        column->addWidget(cancelButton(this, container, QStringLiteral("CountdownCancelButton")));
    }
    stack_->addWidget(counting_);

    // Both bindings redraw the whole view and ignore the passed state, since render() reads the
    // current states itself.
    bindState<ExpectedRfidsLoader>(this, loader_, [this](const auto&) { render(); });
    bindState<ActiveAuditScanState>(this, container.read(auditScanProvider), [this](const auto&) { render(); });

    // The callback keeps only a weak pointer, so a view destroyed before its first frame starts no
    // load.
    const std::weak_ptr<ExpectedRfidsLoader> loader = loader_;
    addPostFrameCallback(this, [loader] {
        // The load runs detached; its outcome reaches this view only through the loader's state
        // and the binding above.
        if (const auto l = loader.lock()) runDetached(l->prepareAndLoad(), QStringLiteral("expected RFIDs load"));
    });
}

CountdownView::~CountdownView() = default;

void CountdownView::render() {
    // Guards against a missing loader; with no loader nothing is drawn.
    if (!loader_) return;
    const bool loaded = loader_->state().loaded;
    stack_->setCurrentWidget(loaded ? counting_ : preparing_);
    // The countdown text is written even on the preparing page, so it is current once the page
    // switches. For example, a value of 3 gives "Scanning start in 3 seconds".
    const int value = container_.read(auditScanProvider)->state().countdownValue;
    countdown_->setText(QStringLiteral("Scanning start in %1 seconds").arg(value));
}

}  // namespace stocura
