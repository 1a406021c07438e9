/*
 * Builds the scanning screen as one column: an app bar, the tag list, and a bottom block with the
 * status strip and a pause button. A ScanStateFollower callback copies each scan and link state
 * into the bar's title and subtitle, the list model and the strip's count. After the first frame a
 * listener on the scan provider passes each new state to progress_. The first time that returns
 * true, matched_ is set and handleMatchedFlow runs detached: it pauses the scan, plays the match
 * sound, then hands the tags off (demo) or shows the "Matched" dialog.
 */
#include "features/audit/ui/widgets/scan/scanning_view.h"

#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <stdexcept>

#include "async/detached.h"
#include "core/demo/demo_mode_notifier.h"
#include "core/routes/navigator_key.h"
#include "core/service/asset_bundle.h"
#include "core/service/plugins_provider.h"
#include "core/theme/app_style.h"
#include "core/theme/light_theme.h"
#include "core/utils/content_width.h"
#include "core/widget/asset_image.h"
#include "core/widget/custom_button.h"
#include "core/widget/page_layout.h"
#include "core/widget/platform_dialog.h"
#include "core/widget/post_frame_callback.h"
#include "features/audit/provider/scan/audit_scan_notifier.h"
#include "features/audit/provider/scan/scan_log.h"
#include "features/audit/ui/pages/scan/scan_match.h"
#include "features/audit/ui/widgets/scan/custom_app_bar.h"
#include "features/audit/ui/widgets/scan/icon_button_content.h"
#include "features/audit/ui/widgets/scan/scan_assets.h"
#include "features/audit/ui/widgets/scan/scan_state_follower.h"
#include "features/audit/ui/widgets/scan/scan_status_strip.h"
#include "features/audit/ui/widgets/scan/tag_list_model.h"
#include "features/audit/ui/widgets/scan/tag_list_view.h"
#include "plugins/audio_player.h"

namespace stocura {

using namespace std::chrono_literals;

ScanningView::ScanningView(ProviderContainer& container, AuditScanArgs args, std::function<void()> onClose,
                           QWidget* parent)
    : QWidget(parent), container_(container), args_(std::move(args)) {
    setObjectName(QStringLiteral("ScanningView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Title and subtitle start empty; the follower callback fills both on each state.
    appBar_ = new CustomAppBar(QString(), QString(), std::move(onClose), this);
    column->addWidget(appBar_);
    model_ = new TagListModel(this);
    list_ = new TagListView(model_, this);
    column->addWidget(list_, 1);

    bottom_ = new QWidget(this);
    auto* bottom = new QVBoxLayout(bottom_);
    bottom->setSpacing(scaledH(AppSpacing::m));
    strip_ = new ScanStatusStrip(new AssetImage(QString::fromLatin1(ScanAssets::kScannerAnimation)),
                                 QStringLiteral(" Tags scanning..."), bottom_);
    strip_->setStatus(QStringLiteral("Scanning"), QStringLiteral("..."));
    bottom->addWidget(strip_);
    auto* pause = new CustomButton(
        iconButtonContent(QString::fromLatin1(ScanAssets::kPauseIcon), QStringLiteral("Pause scan")),
        [this] { auditScanNotifier(container_).pauseScanning(); }, bottom_);
    pause->setObjectName(QStringLiteral("PauseScanButton"));
    bottom->addWidget(pause);
    column->addWidget(bottom_);
    // Sets the margins before any resize; resizeEvent recomputes them whenever the width changes.
    updateInsets();

    follower_ =
        new ScanStateFollower(this, container, [this](const AuditScanState& scan, const BleConnectionState& link) {
            // The demo flag is read on every state, so a change shows on the next update. Title
            // example: 12 scanned tags give "Scanning... (12)".
            const bool demo = container_.read(demoModeProvider)->state();
            appBar_->setTitle(QStringLiteral("Scanning... (%1)").arg(scan.scannedTags.size()));
            appBar_->setSubtitle(demo ? QStringLiteral("Virtual RFID scanning (test mode)") : readerSubtitle(link));
            // When the list grows by appending, setTags inserts only the new rows instead of
            // resetting the view on each tag.
            model_->setTags(scan.scannedTags);
            strip_->setCount(scan.scannedTags.size());
        });

    // Deferred to after the first frame; startMatchListener itself refuses a second start.
    addPostFrameCallback(this, [this] { startMatchListener(); });
}

ScanningView::~ScanningView() = default;

void ScanningView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateInsets();
}

void ScanningView::updateInsets() {
    const int inset = int(horizontalInset(width(), scaledW(16)));
    bottom_->layout()->setContentsMargins(inset, scaledH(AppSpacing::m), inset, scaledH(AppSpacing::l));
}

void ScanningView::startMatchListener() {
    if (matchListener_.active()) return;
    const auto scan = container_.read(auditScanProvider);
    matchListener_ = scan->listen([this](const AuditScanState&, const AuditScanState& next) {
        // matched_ keeps the flow to one start per view, even if later states still pass.
        if (matched_) return;
        if (!progress_.update(next)) return;
        matched_ = true;
        // The task is not awaited. It gets the view as a QPointer and its own copy of args_, so it
        // can go on after the view is destroyed.
        runDetached(handleMatchedFlow(container_, this, args_), QStringLiteral("matched flow"));
    });
}

QCoro::Task<> handleMatchedFlow(ProviderContainer& container, QPointer<QWidget> view, AuditScanArgs args) {
    try {
        // Taken before any await and held weakly, so a navigator destroyed during the beep ends
        // the flow at the check below.
        QPointer<Navigator> root = Config::navigatorKey().currentState();
        const bool demo = container.read(demoModeProvider)->state();
        auditScanNotifier(container).pauseScanning();
        co_await playMatchBeep(container);
        if (!root) co_return;
        // Demo: after 700 ms the tags are read again, as they are at that moment, and passed to
        // handleMatchPressed if the view still exists; the dialog is not shown.
        if (demo) {
            const auto scheduler = container.read(schedulerProvider);
            co_await scheduler->sleep(700ms);
            // The pause has replaced this view already, so this is never true
            // while the page shows the paused view.
            if (view) {
                ScannedTagList tags = container.read(auditScanProvider)->state().scannedTags;
                co_await handleMatchPressed(view, container, std::move(tags), std::move(args));
            }
            co_return;
        }
        co_await showAllMatchedDialog(root);
    } catch (...) {
        // Every exception is logged and swallowed here, since no caller awaits this detached task.
        qCDebug(lcScan).noquote() << "Matched flow failed: " + describeException(std::current_exception());
    }
}

QCoro::Task<> playMatchBeep(ProviderContainer& container) {
    std::shared_ptr<plugins::AudioPlayer> player;
    try {
        player = plugin<plugins::AudioPlayer>(container);
        const QString path =
            container.read(assetBundleProvider)->filePath(QString::fromLatin1(ScanAssets::kMatchSound));
        // A missing sound file takes the same fallback as a failed playback.
        if (path.isEmpty()) throw std::runtime_error("match sound not found");
        co_await player->play(path, 1.0);
        co_return;
    } catch (...) {
        qCDebug(lcScan).noquote() << "Match beep failed: " + describeException(std::current_exception());
    }
    // Reached only after a failure; if the plugin lookup itself threw, player is null and nothing
    // plays.
    if (player) player->playAlert();
}

QCoro::Task<> showAllMatchedDialog(QWidget* navigator) {
    const QList<PlatformDialogAction> actions = {PlatformDialogAction{QStringLiteral("OK")}};
    RouteResult closed = showPlatformDialog(navigator, QStringLiteral("Matched"),
                                            QStringLiteral("Scanned RFID list matches expected RFIDs."), actions, true);
    co_await closed;
}

}  // namespace stocura
