/*
 * Draws the home tab from HomeNotifier's state and the reader connection: a spinner during the
 * first load, otherwise a scrollable pull-to-refresh column holding either the welcome view or the
 * last-stock-taking dashboard. Every change of home state, connection or profile calls render,
 * which condenses them into a Snapshot and rebuilds the column only when it differs from the one
 * shown. The views' buttons lead to sheets, routes, the spreadsheet import and the template
 * download; the asynchronous ones check through StillShown or QPointer that the page still exists
 * before touching it.
 */
#include "features/home/ui/pages/home_page.h"

#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/routes/app_router.h"
#include "core/routes/navigator.h"
#include "core/service/asset_bundle.h"
#include "core/service/plugins_provider.h"
#include "core/theme/light_theme.h"
#include "core/utils/content_width.h"
#include "core/utils/error_extraction.h"
#include "core/utils/utils.h"
#include "core/widget/page_layout.h"
#include "core/widget/platform_modal_bottom_sheet.h"
#include "core/widget/refresh_indicator.h"
#include "core/widget/spinner.h"
#include "core/widget/toast_overlay.h"
#include "features/audit/data/models/scan/audit_scan_args.h"
#include "features/audit/data/models/stock_list/stock_list_args.h"
#include "features/device_page/provider/device_connection_notifier.h"
#include "features/home/provider/home_log.h"
#include "features/home/provider/home_providers.h"
#include "features/home/provider/home_view_texts.h"
#include "features/home/provider/template_files.h"
#include "features/home/provider/template_writer.h"
#include "features/home/ui/widgets/import_file_sheet.h"
#include "features/home/ui/widgets/last_stock_taking_view.h"
#include "features/home/ui/widgets/setup_guide_sheet.h"
#include "features/home/ui/widgets/template_downloaded_card.h"
#include "features/home/ui/widgets/welcome_view.h"
#include "plugins/file_opener.h"
#include "plugins/standard_folders.h"

namespace stocura {

namespace {

// How long the downloaded-template card stays on screen: five seconds.
constexpr Millis kSuccessCardDuration{5000};
// Milliseconds between the file choice in the import sheet and the start of the picker, through
// QTimer in openImportSheet.
constexpr int kPickerDelayMs = 300;

}  // namespace

// Everything the drawn view depends on; the view is built again only when it
// changes.
struct HomePage::Snapshot {
    // Loading never reaches the column: render only switches the stack to the spinner page for it.
    enum class Kind { Loading, Welcome, Dashboard } kind = Kind::Loading;
    bool refreshing = false;
    QString greeting;
    LastStockTakingViewModel model{};
    bool tileConnected = false;
    QString tileDeviceId;
    QString tileDeviceName;

    // Compares field by field, the model's six fields included; a model field left out here would
    // not trigger a rebuild when only it changes.
    bool operator==(const Snapshot& o) const {
        return kind == o.kind && refreshing == o.refreshing && greeting == o.greeting && model.code == o.model.code &&
               model.lastUpdated == o.model.lastUpdated && model.stockCount == o.model.stockCount &&
               model.readerConnected == o.model.readerConnected && model.matchCount == o.model.matchCount &&
               model.missingCount == o.model.missingCount && tileConnected == o.tileConnected &&
               tileDeviceId == o.tileDeviceId && tileDeviceName == o.tileDeviceName;
    }
};

// The links struct is copied into the page, so later changes to the provider's object do not reach
// this page.
HomePage* HomePage::create() {
    return new HomePage(read(homeProvider), read(deviceConnectionProvider), *read(homeLinksProvider));
}

HomePage::HomePage(std::shared_ptr<HomeNotifier> home, std::shared_ptr<DeviceConnectionNotifier> link, HomeLinks links,
                   QWidget* parent)
    : QWidget(parent), home_(std::move(home)), link_(std::move(link)), links_(std::move(links)) {
    setObjectName(QStringLiteral("HomePage"));
    setAutoFillBackground(true);
    // Two stack pages: the spinner first, then the refresh indicator that wraps the scroll area.
    stack_ = new QStackedLayout(this);

    spinnerPage_ = new QWidget();
    auto* spinnerLayout = new QVBoxLayout(spinnerPage_);
    auto* spinner = new Spinner(AppColors::primary);
    spinner->setObjectName(QStringLiteral("HomeLoadingSpinner"));
    spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);
    stack_->addWidget(spinnerPage_);

    scroll_ = new QScrollArea();
    scroll_->setObjectName(QStringLiteral("HomeScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    // Width is handled by layoutWidth, so the column never needs horizontal scrolling.
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* frame = new QWidget();
    auto* frameLayout = new QVBoxLayout(frame);
    const int side = scaledW(16);
    frameLayout->setContentsMargins(side, scaledH(24), side, 0);
    frameLayout->setSpacing(0);
    column_ = new QWidget();
    column_->setObjectName(QStringLiteral("HomeContent"));
    columnLayout_ = new QVBoxLayout(column_);
    columnLayout_->setContentsMargins(0, 0, 0, 0);
    columnLayout_->setSpacing(0);
    // The column is centred with a width fixed by layoutWidth; the stretch below keeps short
    // content at the top.
    frameLayout->addWidget(column_, 0, Qt::AlignHCenter | Qt::AlignTop);
    frameLayout->addStretch();
    scroll_->setWidget(frame);
    // Viewport resizes, such as a vertical scroll bar appearing, also re-run layoutWidth through
    // eventFilter.
    scroll_->viewport()->installEventFilter(this);
    // Pull-to-refresh runs the silent load; the notifier is captured by shared_ptr rather than
    // reached through this.
    refresh_ = new RefreshIndicator(scroll_, [home = home_]() -> QCoro::Task<> { co_await home->refresh(); });
    stack_->addWidget(refresh_);

    // Both callbacks ignore the states they are given; render re-reads both holders in snapshot().
    homeSubscription_ = home_->listen([this](const HomeState&, const HomeState&) { render(); });
    linkSubscription_ = link_->listen([this](const BleConnectionState&, const BleConnectionState&) { render(); });
    // The greeting names the profile as soon as it arrives (it often lands
    // after the home data); an unchanged greeting draws nothing.
    if (links_.watchProfile) profileSubscription_ = links_.watchProfile([this] { render(); });
    // First draw, so a view stands before any change arrives.
    render();
}

HomePage::~HomePage() = default;

QString HomePage::currentView() const {
    // Empty only while nothing has been drawn; the constructor's render sets it.
    if (!shown_) return QString();
    switch (shown_->kind) {
    case Snapshot::Kind::Loading:
        return QStringLiteral("loading");
    case Snapshot::Kind::Welcome:
        return QStringLiteral("welcome");
    case Snapshot::Kind::Dashboard:
        return QStringLiteral("dashboard");
    }
    return QString();
}

HomePage::Snapshot HomePage::snapshot() const {
    const HomeState& s = home_->state();
    const BleConnectionState& link = link_->state();
    Snapshot snap;
    snap.refreshing = s.refreshing;
    // The tile follows connectedDevice, while the dashboard's readerConnected comes from
    // connectionStatus below.
    snap.tileConnected = link.connectedDevice.has_value();
    if (link.connectedDevice) {
        snap.tileDeviceId = link.connectedDevice->id;
        snap.tileDeviceName = link.connectedDevice->name;
    }
    // The spinner shows only while the first load runs with no data; a refresh keeps the current
    // view.
    if (s.loading && !s.data) {
        snap.kind = Snapshot::Kind::Loading;
    } else if (s.showDashboard && s.data && s.data->lastStockTaking) {
        snap.kind = Snapshot::Kind::Dashboard;
        const home::LastStockTaking& st = *s.data->lastStockTaking;
        // Fallbacks: no code shows "My Stock", no count shows "0".
        snap.model.code = st.code.value_or(QStringLiteral("My Stock"));
        snap.model.lastUpdated = home::formatLastUpdatedText(st.createdAt);
        snap.model.stockCount = home::groupedCount(st.stockCount.value_or(0));
        snap.model.readerConnected = link.connectionStatus == ConnectionStatus::connected;
        // Takes a pointer to a ScanSummary member so both counts share one path; a missing scan,
        // summary, bucket or count gives 0. Example: match {count: 7} with no missing bucket gives
        // 7 and 0.
        const auto count = [&](auto member) {
            const auto& scan = s.data->lastScan;
            if (!scan || !scan->summary) return 0;
            const std::optional<home::SummaryCount>& c = (*scan->summary).*member;
            return c && c->count ? *c->count : 0;
        };
        snap.model.matchCount = count(&home::ScanSummary::match);
        snap.model.missingCount = count(&home::ScanSummary::missing);
    } else {
        snap.kind = Snapshot::Kind::Welcome;
        // The greeting is filled only for the welcome view; on the dashboard it stays empty, so a
        // profile change there leaves the snapshot equal and draws nothing.
        snap.greeting = home::greetingName(links_.profileName ? links_.profileName() : std::nullopt);
    }
    return snap;
}

void HomePage::render() {
    Snapshot next = snapshot();
    // An equal snapshot returns here, so repeated notifications do not recreate the widgets.
    if (shown_ && *shown_ == next) return;
    shown_ = std::make_unique<Snapshot>(next);
    if (next.kind == Snapshot::Kind::Loading) {
        stack_->setCurrentWidget(spinnerPage_);
        return;
    }
    stack_->setCurrentWidget(refresh_);

    // The column is built again: gap while refreshing, the view, 24 below.
    while (QLayoutItem* item = columnLayout_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Out of the tree at once (lookups must not find it), deleted
            // on the next turn: a handler of it may still be running.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        // takeAt hands the item to the caller; it is deleted here, spacer items included.
        delete item;
    }
    if (next.refreshing) {
        auto* gap = new QWidget();
        gap->setObjectName(QStringLiteral("RefreshingGap"));
        gap->setFixedHeight(4);
        columnLayout_->addWidget(gap);
    }
    // The tile's tap pushes the device route on the navigator that holds the page; with no
    // navigator nothing happens.
    const auto openDevice = [this] {
        if (Navigator* navigator = Navigator::of(this)) navigator->pushNamed(QString::fromLatin1(Routes::kDevice));
    };
    // The device comes from the live state, the same value the snapshot just read.
    std::optional<BleDevice> device = link_->state().connectedDevice;
    QWidget* tile =
        links_.scannerStatusTile ? links_.scannerStatusTile(device.has_value(), device, openDevice) : nullptr;
    if (next.kind == Snapshot::Kind::Dashboard) {
        // The button callbacks read the ids from the current state at click time, not from the
        // snapshot.
        view_ = buildLastStockTakingView(next.model, tile,
                                         {.open = [this] { openStockList(); },
                                          .checkStock = [this] { checkStock(); },
                                          .view = [this] { viewLastScan(); }});
    } else {
        view_ = buildWelcomeView(
            next.greeting, tile,
            {.openSetupGuide = [this] { SetupGuideSheet::open(this); },
             .importFile = [this] { openImportSheet(); },
             .downloadTemplate = [this] { runDetached(downloadTemplate(), QStringLiteral("template download")); },
             .openFile = [this] { openStockTakingList(); }});
    }
    // The view lives in the column until the next rebuild takes it out with the other column
    // widgets.
    columnLayout_->addWidget(view_);
    columnLayout_->addSpacing(24);
    // A new view gets the width limit at once instead of at the next resize.
    layoutWidth();
}

void HomePage::layoutWidth() {
    // The window's width picks the cap; the viewport gives the space actually there.
    const int screen = window() ? window()->width() : width();
    // The frame's side spacing as the page was built with it.
    const QMargins frame = column_->parentWidget()->layout()->contentsMargins();
    // Viewport width less the frame's side margins, never below zero.
    const int available = std::max(0, scroll_->viewport()->width() - frame.left() - frame.right());
    // Below the narrowest step the table gives the window's own width: the
    // column then fills the width less the sides.
    const int cap = qRound(contentMaxWidth(screen, ContentWidths::kNarrow));
    // Example: viewport 400 with 16 on each side gives 368; a cap above that leaves 368, a smaller
    // cap wins.
    column_->setFixedWidth(std::min(cap, available));
}

void HomePage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutWidth();
}

bool HomePage::eventFilter(QObject* watched, QEvent* event) {
    // The event is passed on as it came, so the viewport still handles its resize.
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize) layoutWidth();
    return QWidget::eventFilter(watched, event);
}

void HomePage::openImportSheet() {
    // The sheet body is built each time the sheet opens; its two actions hold a QPointer, since
    // the sheet can outlive the page.
    showPlatformModalBottomSheet(this, [this] {
        QPointer<HomePage> self(this);
        return static_cast<QWidget*>(new ImportFileSheet(
            [self] {
                // Page gone or no link-sheet link: nothing opens.
                if (!self) return;
                if (!self->links_.googleSheetLinkSheet) return;
                showPlatformModalBottomSheet(self, self->links_.googleSheetLinkSheet,
                                             ModalSheetOptions{.isScrollControlled = true});
            },
            [self] {
                // Delayed by kPickerDelayMs with the page as timer context; the check inside skips
                // the upload if the page is gone by then.
                QTimer::singleShot(kPickerDelayMs, self, [self] {
                    if (self) runDetached(self->pickFileAndUpload(), QStringLiteral("file import"));
                });
            }));
    });
}

void HomePage::openStockTakingList() {
    if (!links_.stockTakingListSheet) return;
    showPlatformModalBottomSheet(this, links_.stockTakingListSheet,
                                 ModalSheetOptions{.backgroundColor = Qt::transparent, .isScrollControlled = true});
}

void HomePage::openStockList() {
    const auto& data = home_->state().data;
    // Read from the current state at tap time; with no data or no stock-taking id a toast replaces
    // the navigation.
    const std::optional<int> id = data && data->lastStockTaking ? data->lastStockTaking->id : std::nullopt;
    if (!id) {
        Utils::showMyToast(QStringLiteral("No stock taking found."));
        return;
    }
    if (Navigator* navigator = Navigator::of(this))
        navigator->pushNamed(QString::fromLatin1(Routes::kStockList), QVariant::fromValue(StockListArgs{*id, true}));
}

void HomePage::checkStock() {
    const auto& data = home_->state().data;
    const std::optional<int> id = data && data->lastStockTaking ? data->lastStockTaking->id : std::nullopt;
    if (!id) {
        Utils::showMyToast(QStringLiteral("No stock taking found."));
        return;
    }
    if (Navigator* navigator = Navigator::of(this))
        navigator->pushNamed(QString::fromLatin1(Routes::kAuditScan), QVariant::fromValue(AuditScanArgs(*id, {}, {})));
}

void HomePage::viewLastScan() {
    const auto& data = home_->state().data;
    // The last scan's id is 64-bit, unlike the stock-taking id, and is found the same way.
    const std::optional<std::int64_t> id = data && data->lastScan ? data->lastScan->id : std::nullopt;
    if (!id) {
        Utils::showMyToast(QStringLiteral("No scan data found."));
        return;
    }
    if (Navigator* navigator = Navigator::of(this))
        navigator->pushNamed(QString::fromLatin1(Routes::kMatchItems), MatchItemsArgs::forLastScan(*id));
}

QCoro::Task<> HomePage::pickFileAndUpload() {
    // Taken before the first suspension; after each await it tells whether the page may still be
    // touched.
    StillShown<HomePage> shown(this);
    // The links are copied into the frame, so the calls after a suspension do not read through
    // this.
    const HomeLinks links = links_;
    try {
        std::optional<PickedSpreadsheet> picked;
        // With no picker link `picked` stays empty, and the "No file selected." toast follows.
        if (links.pickSpreadsheetFile) picked = co_await links.pickSpreadsheetFile();
        if (!shown) co_return;
        if (!picked) {
            Utils::showMyToast(QStringLiteral("No file selected."));
            co_return;
        }
        qCInfo(lcHome).noquote() << "File picked: " + picked->name;
        // The app-wide loading indicator covers the upload; the success path and the catch both
        // hide it, even when the page has gone.
        Utils::showAppLoading();
        const StockTakingData data = co_await links.syncFromFile(picked->path);
        Utils::hideAppLoading();
        if (!shown) co_return;
        // The wizard receives the uploaded stock-taking data as its argument.
        if (Navigator* navigator = Navigator::of(shown.get()))
            navigator->pushNamed(QString::fromLatin1(Routes::kAssignPreviewWizard), QVariant::fromValue(data));
    } catch (...) {
        // Any failure, the picker's "Please choose one file." included, is logged, and shown as a
        // toast only while the page remains.
        const std::exception_ptr error = std::current_exception();
        Utils::hideAppLoading();
        qCWarning(lcHome).noquote() << "Error picking/uploading file: " + describeException(error);
        // The toast text comes from extractErrMsg, while the log keeps the full description.
        if (shown) Utils::showMyToast(Utils::extractErrMsg(error));
    }
}

QCoro::Task<> HomePage::downloadTemplate() {
    const StillShown<HomePage> shown(this);
    // The container, asset bundle and folder plugin are read before any suspension and held in the
    // frame.
    ProviderContainer& container = ProviderContainer::current();
    const std::shared_ptr<AssetBundle> assets = container.read(assetBundleProvider);
    const std::shared_ptr<plugins::StandardFolders> folders = plugin<plugins::StandardFolders>(container);
    // Shown before the asset read, so every exit below, success or throw, hides it exactly once.
    Utils::showAppLoading();
    try {
        const QByteArray bytes = assets->load(QString::fromLatin1(home::kTemplateAsset));
        // A failed folder lookup throws here and ends in the catch like a failed write.
        const QStringList candidates = co_await home::templateCandidateFolders(*folders);
        // Synchronous; throws AppException when no candidate folder takes the file.
        const QString path = home::writeTemplateToWritableDirectory(bytes, candidates);
        Utils::hideAppLoading();
        if (!shown) co_return;
        showDownloadSuccessPopup(path);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        Utils::hideAppLoading();
        qCWarning(lcHome).noquote() << "Error downloading template: " + describeException(error);
        // Unlike the import, the toast shows the full description after a fixed prefix.
        if (shown) Utils::showMyToast(QStringLiteral("Failed to download template: ") + describeException(error));
    }
}

void HomePage::showDownloadSuccessPopup(const QString& path) {
    ToastOverlay* overlay = ToastOverlay::global();
    // Without an overlay no card appears; the file has already been written.
    if (!overlay) return;
    const std::shared_ptr<plugins::FileOpener> opener = plugin<plugins::FileOpener>(ProviderContainer::current());
    // The card may outlive the page; its tap checks the page again.
    auto* card = new TemplateDownloadedCard([page = QPointer<HomePage>(this), path, opener] {
        if (ToastOverlay* o = ToastOverlay::global()) o->dismissNotification();
        runDetached(
            [](QPointer<HomePage> page, QString path, std::shared_ptr<plugins::FileOpener> opener) -> QCoro::Task<> {
                const StillShown<HomePage> shown(page.data());
                bool opened = false;
                try {
                    opened = co_await home::openDownloadedTemplate(path, *opener);
                } catch (...) {
                    // An error while opening is logged and counted as not opened.
                    qCWarning(lcHome).noquote() << "Error opening file: " + describeException(std::current_exception());
                }
                // Neither the file nor its folder opened: a toast, only while the page is still
                // shown.
                if (!opened && shown) Utils::showMyToast(QStringLiteral("Could not open file location"));
            }(page, path, opener),
            QStringLiteral("open template"));
    });
    overlay->showNotification(card, kSuccessCardDuration);
}

}  // namespace stocura
