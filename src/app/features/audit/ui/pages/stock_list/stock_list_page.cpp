/*
 * Shows the stock items of one stock taking as a lazily built list of cards, with filter, search
 * and action-menu buttons, a code chip beside the title and a Back/Scan bar. Two notifiers keyed
 * by the stock taking id feed it. List state drives render(), which picks the error, spinner or
 * list view, sets the search banner header and the footer, and shows the bottom bar. Filter state
 * drives the filter button and its clear badge. On first show the page registers as a navigator
 * observer. When its own route is popped, removed or replaced, it resets both notifiers, which
 * outlive it.
 */
#include "features/audit/ui/pages/stock_list/stock_list_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "async/detached.h"
#include "core/demo/demo_mode_notifier.h"
#include "core/routes/app_router.h"
#include "core/routes/navigator.h"
#include "core/routes/pop_scope.h"
#include "core/utils/content_width.h"
#include "core/widget/asset_icon.h"
#include "core/widget/back_action_button.h"
#include "core/widget/custom_button.h"
#include "core/widget/elided_label.h"
#include "core/widget/platform_dialog.h"
#include "core/widget/platform_modal_bottom_sheet.h"
#include "core/widget/post_frame_callback.h"
#include "core/widget/refresh_indicator.h"
#include "core/widget/spinner.h"
#include "features/audit/data/models/scan/audit_scan_args.h"
#include "features/audit/provider/stock_list/stock_list_log.h"
#include "features/audit/provider/stock_list/stock_list_providers.h"
#include "features/audit/provider/stock_taking/stock_taking_providers.h"
#include "features/audit/ui/pages/stock_list/stock_search_page.h"
#include "features/audit/ui/widgets/popup_menu_item_helper.h"
#include "features/audit/ui/widgets/stock_list/filter_sheet.h"
#include "core/widget/lazy_rows_view.h"
#include "features/audit/ui/widgets/stock_list/stock_card.h"
#include "features/audit/ui/widgets/stock_list/stock_list_style.h"
#include "features/audit/ui/widgets/stock_list/stock_management_card.h"
#include "features/audit/ui/widgets/stock_list/stock_rows_model.h"
#include "features/audit/ui/widgets/stock_list/toolbar_circle_button.h"
#include "features/audit/ui/widgets/stock_taking/import_options_sheet.h"
#include "features/audit/ui/widgets/stock_taking/stock_taking_list_sheet.h"
#include "features/audit/ui/widgets/stock_taking/update_stock_sheet.h"
#include "features/device_page/provider/device_connection_notifier.h"
#include "features/home/provider/home_providers.h"
#include "state/bind.h"

namespace stocura::stock_list {

namespace {
// Entry ids are stored in each menu action's data and read back in handleMenuEntry. 0 is unused,
// so the disabled "Actions" header, whose data converts to 0, falls to the default branch.
constexpr int kAuditNewFileEntry = 1;
constexpr int kOpenFileEntry = 2;
constexpr int kUpdateStocksEntry = 3;
constexpr int kSettingsEntry = 4;

// Footer used when the list has no items; its fixed height keeps the message clear of the top.
QWidget* noItemsBox() {
    auto* box = new QLabel(QStringLiteral("No items."));
    box->setObjectName(QStringLiteral("noItems"));
    box->setAlignment(Qt::AlignCenter);
    box->setFont(style::font(15));
    box->setStyleSheet(QStringLiteral("color: %1;").arg(style::kGreyText.name()));
    box->setFixedHeight(style::h(300));
    return box;
}

// Footer shown at the end of the list while more pages remain.
QWidget* spinnerRow() {
    auto* row = new QWidget();
    row->setObjectName(QStringLiteral("nextPageSpinner"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, style::h(8), 0, style::h(8));
    auto* spinner = new Spinner(style::kBlue, 3.0, row);
    spinner->setFixedSize(style::r(28), style::r(28));
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    return row;
}
}  // namespace

StockListPage::StockListPage(StockListArgs args, QWidget* parent) : QWidget(parent), args_(args) {
    setObjectName(QStringLiteral("stockListPage"));
    setProperty("pageName", QStringLiteral("StockListPage"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xFFF6F7F9));
    setPalette(p);

    auto& container = ProviderContainer::current();
    list_ = container.read(stockListProvider(args_.stockTakingId));
    filters_ = container.read(stockFiltersProvider(args_.stockTakingId));

    // A back request that did not pop (didPop false) goes to exitToHomeByMode.
    popScope_ = new PopScope(this, false, [this](bool didPop) {
        if (!didPop) exitToHomeByMode();
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildAppBar());

    body_ = new QStackedWidget(this);
    body_->setObjectName(QStringLiteral("stockListBody"));
    error_ = new QLabel(body_);
    error_->setObjectName(QStringLiteral("stockListError"));
    error_->setAlignment(Qt::AlignCenter);
    error_->setWordWrap(true);
    error_->setTextFormat(Qt::PlainText);
    error_->setFont(style::font(15));
    error_->setContentsMargins(style::w(24), 0, style::w(24), 0);
    auto* spinnerBox = new QWidget(body_);
    auto* spinnerLayout = new QVBoxLayout(spinnerBox);
    auto* spinner = new Spinner(style::kBlue, 3.0, spinnerBox);
    spinner->setFixedSize(style::r(36), style::r(36));
    spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);
    spinner_ = spinnerBox;
    spinner_->setObjectName(QStringLiteral("stockListSpinner"));

    model_ = new StockRowsModel(this);
    // Row widgets are built on demand by buildRow. Rows are identified by model_->rowKey, which
    // also keys their expanded state.
    view_ = new LazyRowsView(
        model_, [this](int row) { return buildRow(row); }, [this](int row) { return model_->rowKey(row); });
    view_->setObjectName(QStringLiteral("stockListView"));
    view_->setEstimatedRowHeight(style::h(72) + 2 * style::w(12));
    view_->setRowSpacing(style::h(8));
    view_->setVerticalPadding(style::h(8), style::h(16));
    // Each near-end signal starts a detached loadNext on the list notifier.
    connect(view_, &LazyRowsView::scrolledNearEnd, this,
            [this] { runDetached(list_->loadNext(), QStringLiteral("stock list: next page")); });
    // Pull-to-refresh waits on the task refreshAll() returns.
    refresh_ = new RefreshIndicator(
        view_, [this] { return refreshAll(); }, body_);
    // Stack order is error, spinner, list. render() switches between them with setCurrentWidget.
    body_->addWidget(error_);
    body_->addWidget(spinner_);
    body_->addWidget(refresh_);
    column->addWidget(body_, 1);

    bottomBar_ = new QWidget(this);
    bottomBar_->setObjectName(QStringLiteral("stockListBottomBar"));
    bottomBar_->setAutoFillBackground(true);
    QPalette white = bottomBar_->palette();
    white.setColor(QPalette::Window, Qt::white);
    bottomBar_->setPalette(white);
    auto* bar = new QHBoxLayout(bottomBar_);
    bar->setSpacing(style::w(12));
    back_ = new CustomOutlinedButton(buttonLabel(QStringLiteral("Back")), [this] { exitToHomeByMode(); });
    back_->setObjectName(QStringLiteral("stockListBack"));
    scan_ = new CustomButton(buttonLabel(QStringLiteral("Scan")), [this] { handleScanPressed(); });
    scan_->setObjectName(QStringLiteral("stockListScan"));
    bar->addWidget(back_, 1);
    bar->addWidget(scan_, 1);
    column->addWidget(bottomBar_);

    // Every list state change re-runs render() with the new state.
    bindState<StockListNotifier>(this, list_, [this](const StockListState& s) { render(s); });
    // Watching the list keeps its holder (and its first load) alive while the page is shown.
    bindState<stock_taking::StockTakingListNotifier>(
        this, container.read(stock_taking::stockTakingListNotifierProvider),
        [this](const stock_taking::StockTakingListState& s) { renderCodeChip(s); });
    // Only whether any filter is selected matters to the toolbar.
    bindState<StockFiltersNotifier>(this, filters_,
                                    [this](const FilterState& s) { renderFilterButton(s.hasAnySelection()); });
    applySizes();

    // After the first frame, demo mode is turned off, then filter options and the list load as two
    // detached tasks.
    addPostFrameCallback(this, [this] {
        auto& c = ProviderContainer::current();
        c.read(demoModeProvider)->disable();
        runDetached(filters_->ensureLoaded(), QStringLiteral("stock list: filter options"));
        runDetached(list_->refresh(), QStringLiteral("stock list: first frame"));
    });
}

// The observer is taken off the navigator when the route leaves the stack;
// a page still on the stack dies with its navigator, which is not touched.
StockListPage::~StockListPage() = default;

// The navigator is looked up when the page is shown. observed_ blocks a second registration and is
// later used to unregister.
void StockListPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (observed_) return;
    if (Navigator* navigator = Navigator::of(this)) {
        observed_ = navigator;
        navigator->addObserver(this);
    }
}

QWidget* StockListPage::buildAppBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("stockListAppBar"));
    bar->setAutoFillBackground(true);
    QPalette white = bar->palette();
    white.setColor(QPalette::Window, Qt::white);
    bar->setPalette(white);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(style::w(16), style::h(10), style::w(12), style::h(10));
    row->setSpacing(style::w(8));
    appBarRow_ = row;
    // The back action is this page's only way out whenever "Back" is not on
    // screen: then the window shows its back control here.
    windowBack_ = new BackActionButton(bar);
    windowBack_->hide();
    row->addWidget(windowBack_, 0, Qt::AlignVCenter);
    auto* titles = new QVBoxLayout();
    titles->setSpacing(0);
    auto* title = new ElidedLabel(QStringLiteral("My Stocks"), Qt::ElideRight, bar);
    title->setObjectName(QStringLiteral("stockListTitle"));
    title->setFont(style::font(20, QFont::Bold));
    // The code chip gives way: the title keeps its whole width (no minimum
    // of its own, so its size hint is its minimum).
    title->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto* subtitle = new QLabel(QStringLiteral("(In-stock items)"), bar);
    subtitle->setFont(style::font(12));
    subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(style::kGreyText.name()));
    auto* titleRow = new QHBoxLayout();
    titleRow->setSpacing(style::w(8));
    titleRow->addWidget(title, 0);
    codeChip_ = new ElidedLabel(QString(), Qt::ElideMiddle, bar);
    codeChip_->setObjectName(QStringLiteral("stockTakingCodeChip"));
    codeChip_->setTextFormat(Qt::PlainText);
    codeChip_->setFont(style::font(12, QFont::DemiBold));
    codeChip_->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: %3px; padding: %4px %5px;")
                                 .arg(style::kChipGrey.name(), style::kDarkText.name())
                                 .arg(style::r(10))
                                 .arg(style::h(2))
                                 .arg(style::w(8)));
    // Hidden until renderCodeChip finds a code for this stock taking.
    codeChip_->hide();
    titleRow->addWidget(codeChip_, 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    titles->addLayout(titleRow);
    titles->addWidget(subtitle);
    row->addLayout(titles, 1);

    auto* filterHolder = new QWidget(bar);
    filter_ = new ToolbarCircleButton(QStringLiteral("assets/images/filter.png"), filterHolder);
    filter_->setObjectName(QStringLiteral("stockListFilter"));
    badge_ = new ClearBadge(filterHolder);
    filterHolder->setObjectName(QStringLiteral("filterHolder"));
    row->addWidget(filterHolder);
    connect(filter_, &QAbstractButton::clicked, this,
            [this] { runDetached(showFilterSheet(), QStringLiteral("stock list: filter sheet")); });
    // The badge clears the filters locally and in the list in one step.
    connect(badge_, &QAbstractButton::clicked, this, [this] {
        filters_->reset();
        runDetached(list_->resetFilters(), QStringLiteral("stock list: clear filters"));
    });

    search_ = new ToolbarCircleButton(QStringLiteral("assets/svgs/search.svg"), bar);
    search_->setObjectName(QStringLiteral("stockListSearch"));
    connect(search_, &QAbstractButton::clicked, this,
            [this] { runDetached(showSearchPage(), QStringLiteral("stock list: search page")); });
    row->addWidget(search_);

    menu_ = new ToolbarCircleButton(QStringLiteral("assets/svgs/more_vert.svg"), bar);
    menu_->setObjectName(QStringLiteral("stockListMenu"));
    menu_->setToolTip(QStringLiteral("More"));
    row->addWidget(menu_);
    // A new menu is built on each press and deleted on close. Its popup is right-aligned under the
    // button, using the menu's size hint.
    connect(menu_, &QAbstractButton::clicked, this, [this] {
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("stockListActions"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction* header = menu->addAction(QStringLiteral("Actions"));
        QFont bold = style::font(15, QFont::Bold);
        header->setFont(bold);
        header->setEnabled(false);
        menu->addSeparator();
        menu->addAction(buildPopupMenuItem(QStringLiteral("assets/images/new_file.png"),
                                           QStringLiteral("Audit New File"), QStringLiteral("Import new file"),
                                           kAuditNewFileEntry, menu));
        menu->addAction(buildPopupMenuItem(QStringLiteral("assets/images/file.png"), QStringLiteral("Open File"),
                                           QStringLiteral("Open previous stock taking file"), kOpenFileEntry, menu));
        menu->addAction(buildPopupMenuItem(QStringLiteral("assets/images/edit.png"), QStringLiteral("Update Stocks"),
                                           QStringLiteral("Update with new inventory data"), kUpdateStocksEntry, menu));
        menu->addSeparator();
        menu->addAction(buildPopupMenuItem(QStringLiteral("assets/images/setting copy.png"), QStringLiteral("Setting"),
                                           QStringLiteral("Change RFID device settings"), kSettingsEntry, menu));
        connect(menu, &QMenu::triggered, this, [this](QAction* action) { handleMenuEntry(action->data().toInt()); });
        menu->popup(menu_->mapToGlobal(QPoint(menu_->width() - menu->sizeHint().width(), menu_->height())));
    });
    return bar;
}

void StockListPage::applySizes() {
    // Toolbar circles grow with the window: below 700, from 700, from 1200.
    const int windowWidth = width();
    // For example, a width of 800 gives a 40 diameter and a 20 icon.
    const int diameter = windowWidth >= 1200 ? 44 : windowWidth >= 700 ? 40 : 36;
    const int icon = windowWidth >= 1200 ? 22 : windowWidth >= 700 ? 20 : 18;
    for (ToolbarCircleButton* b : {filter_, search_, menu_}) b->setSizes(diameter, icon);
    QWidget* holder = filter_->parentWidget();
    // The badge overhangs the filter by a third of its own width. The holder is grown by that
    // much, the filter is pushed down by it, and the badge sits in the top-right corner. With an
    // 18-wide badge and diameter 40: overhang 6, holder 46×46, filter at (0, 6), badge at (28, 0).
    const int overhang = badge_->width() / 3;
    holder->setFixedSize(diameter + overhang, diameter + overhang);
    filter_->move(0, overhang);
    badge_->move(diameter + overhang - badge_->width(), 0);
    // Keeps the badge painted above the filter circle.
    badge_->raise();

    // List and bottom-bar side insets come from horizontalInset for the current width, rounded to
    // whole pixels.
    const int listInset = qRound(horizontalInset(windowWidth, style::w(12)));
    view_->setSideInsets(listInset, listInset);
    const int barInset = qRound(horizontalInset(windowWidth, style::w(16)));
    bottomBar_->layout()->setContentsMargins(barInset, style::h(10), barInset, style::h(16));
}

void StockListPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Every size here depends on the width, so all of them are recomputed on each resize.
    applySizes();
}

void StockListPage::renderFilterButton(bool hasSelection) {
    filter_->setBackground(hasSelection ? style::kBlue : style::kChipGrey);
    filter_->setIconTint(hasSelection ? QColor(Qt::white) : QColor());
    badge_->setVisible(hasSelection);
}

// Header shown above the list while a search keyword is active. Clear asks the list notifier to
// drop the search, and the next render removes the banner.
QWidget* StockListPage::buildBanner(const QString& keyword) {
    auto* banner = new QWidget();
    banner->setObjectName(QStringLiteral("searchBanner"));
    banner->setAttribute(Qt::WA_StyledBackground);
    banner->setStyleSheet(QStringLiteral("#searchBanner { background: %1; border-radius: %2px; }")
                              .arg(style::kBanner.name())
                              .arg(style::r(10)));
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(style::w(12), style::h(6), style::w(6), style::h(6));
    row->addWidget(assetIconLabel(QStringLiteral("assets/svgs/search.svg"), QSize(style::r(18), style::r(18)),
                                  style::kBlue, banner));
    auto* text = new QLabel(QStringLiteral("Search results for \"") + keyword + QStringLiteral("\""), banner);
    text->setObjectName(QStringLiteral("searchBannerText"));
    text->setTextFormat(Qt::PlainText);
    text->setFont(style::font(14));
    text->setWordWrap(true);
    row->addWidget(text, 1);
    auto* clear = new QPushButton(QStringLiteral("Clear"), banner);
    clear->setObjectName(QStringLiteral("searchBannerClear"));
    clear->setFlat(true);
    clear->setCursor(Qt::PointingHandCursor);
    clear->setFont(style::font(14, QFont::DemiBold));
    clear->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; padding: 4px 8px; }").arg(style::kBlue.name()));
    connect(clear, &QPushButton::clicked, this,
            [this] { runDetached(list_->clearSearch(), QStringLiteral("stock list: clear search")); });
    row->addWidget(clear);
    return banner;
}

QWidget* StockListPage::buildRow(int row) {
    auto* card = new StockCard(model_->stockAt(row), model_->headers(), args_.stockTakingId);
    // The row's key is captured instead of its index, because indices shift as pages load. At
    // toggle time the current row is looked up by that key.
    const void* key = model_->rowKey(row);
    card->card()->setExpanded(model_->isExpanded(row));
    connect(card->card(), &StockManagementCard::expandedChanged, this, [this, card, key](bool expanded) {
        // Linear scan. If the key is gone, no state is stored, but the card is still remeasured.
        for (int r = 0; r < model_->rowCount(); ++r) {
            if (model_->rowKey(r) != key) continue;
            model_->setExpanded(r, expanded);
            break;
        }
        // The view needs the card's new height after it expands or collapses.
        view_->remeasure(card);
    });
    return card;
}

void StockListPage::render(const StockListState& s) {
    const bool empty = s.items.empty();
    // The model is updated before a view is chosen, so the list is current whichever view shows.
    model_->setRows(s.items, s.headers);
    // An error wins over loading. The spinner shows only while loading with no items, so a refresh
    // of a filled list keeps it on screen.
    if (s.error) {
        error_->setText(*s.error);
        body_->setCurrentWidget(error_);
    } else if (s.loading && empty) {
        body_->setCurrentWidget(spinner_);
    } else {
        body_->setCurrentWidget(refresh_);
    }
    const QString keyword = s.keyword.value_or(QString());
    // The banner is rebuilt only when the keyword changes or the header's presence disagrees with
    // it. An unchanged "abc" with a banner already shown keeps the existing banner.
    if (keyword != shownKeyword_ || !view_->header() != keyword.isEmpty()) {
        shownKeyword_ = keyword;
        view_->setHeader(keyword.isEmpty() ? nullptr : buildBanner(keyword));
    }
    const bool footerSpinner = !empty && s.hasNext;
    // The footer is replaced when either remembered flag changes, or when its presence disagrees
    // with what is expected. A footer is expected when the list is empty or more pages remain.
    if (footerSpinner != shownHasNext_ || empty != shownEmpty_ || (!view_->footer()) != (!footerSpinner && !empty)) {
        shownHasNext_ = footerSpinner;
        shownEmpty_ = empty;
        view_->setFooter(empty ? noItemsBox() : footerSpinner ? spinnerRow() : nullptr);
    }
    // The bottom bar shows only for a loaded, non-empty list with no error.
    const bool barShown = !s.loading && !empty && !s.error;
    bottomBar_->setVisible(barShown);
    back_->setVisible(canReturnToReadyPage());
    const bool backOnScreen = barShown && canReturnToReadyPage();
    // Keeps a way out on screen. While the window back control shows, the app bar's left margin
    // shrinks to make room.
    windowBack_->setVisible(!backOnScreen);
    const QMargins m = appBarRow_->contentsMargins();
    appBarRow_->setContentsMargins(backOnScreen ? style::w(16) : style::w(4), m.top(), m.right(), m.bottom());
}

QCoro::Task<> StockListPage::refreshAll() {
    StillShown<StockListPage> shown(this);
    if (!shown) co_return;
    // Local copies keep both notifiers alive across the awaits even if the page goes meanwhile.
    const auto filters = filters_;
    const auto list = list_;
    // Both tasks are started before either is awaited, so the filter reload and the list refresh
    // run together.
    auto reload = filters->reload();
    auto refresh = list->refresh();
    // Failures are logged, not thrown, so the refresh indicator's task always finishes. If reload
    // throws, refresh is not awaited.
    try {
        co_await reload;
        co_await refresh;
    } catch (const std::exception& e) {
        qCWarning(lcStockList).noquote() << QStringLiteral("Error refreshing: ") + QString::fromUtf8(e.what());
    }
}

QCoro::Task<> StockListPage::showFilterSheet() {
    StillShown<StockListPage> shown(this);
    const int id = args_.stockTakingId;
    // GCC 12 destroys temporaries of a co_await operand twice: build them first.
    const std::function<QWidget*()> builder = [id] { return new FilterSheet(id); };
    ModalSheetOptions options;
    options.isScrollControlled = true;
    // Only waits for the sheet to close; the filters notifier carries any changes.
    RouteResult closed = showPlatformModalBottomSheet(this, builder, options);
    co_await closed;
}

QCoro::Task<> StockListPage::showSearchPage() {
    StillShown<StockListPage> shown(this);
    Navigator* navigator = Navigator::of(this);
    if (!navigator) co_return;
    auto* searchPage = new StockSearchPage(args_.stockTakingId);
    RouteResult closed = navigator->push(searchPage);
    co_await closed;
    if (!shown) co_return;
    // On return from the search page, and only if this page is still there, the first page is
    // reloaded.
    co_await list_->loadInitial(false);
}

void StockListPage::handleScanPressed() {
    auto& c = ProviderContainer::current();
    // Scanning needs a connected device; otherwise a dialog offers to connect one.
    if (c.read(deviceConnectionProvider)->state().connectionStatus != ConnectionStatus::connected) {
        showDeviceDialog(QStringLiteral("Please connect to an RFID scanner device first before scanning."));
        return;
    }
    const StockListState& s = list_->state();
    // The scan uses the groups, locations and keyword already applied to the list, not the filter
    // sheet's working state.
    const AuditScanArgs scanArgs(args_.stockTakingId, s.selectedGroupIds.values(), s.selectedLocationIds.values(),
                                 s.keyword);
    if (Navigator* navigator = Navigator::of(this))
        navigator->pushNamed(QString::fromLatin1(Routes::kAuditScan), QVariant::fromValue(scanArgs));
}

void StockListPage::handleMenuEntry(int entry) {
    // The sheets call scanOnly later. The QPointer makes it do nothing if the page has gone.
    QPointer<StockListPage> self(this);
    const auto scanOnly = [self] {
        if (self) self->enableScanOnly();
    };
    switch (entry) {
    case kAuditNewFileEntry:
        stock_taking::showImportOptionsSheet(this, scanOnly);
        break;
    case kOpenFileEntry:
        stock_taking::showStockTakingListSheet(this, args_.stockTakingId);
        break;
    case kUpdateStocksEntry:
        stock_taking::showUpdateStockSheet(this, args_.stockTakingId, scanOnly);
        break;
    case kSettingsEntry:
        handleSettingsPressed();
        break;
    default:
        break;
    }
}

void StockListPage::renderCodeChip(const stock_taking::StockTakingListState& s) {
    std::optional<QString> code;
    // The chip stays hidden until the list has a value holding this id; the first match supplies
    // the code.
    if (s.hasValue())
        for (const auto& summary : s.value())
            if (summary.id == args_.stockTakingId) {
                code = summary.code;
                break;
            }
    codeChip_->setText(code.value_or(QString()));
    codeChip_->setVisible(code.has_value());
}

void StockListPage::handleSettingsPressed() {
    auto& c = ProviderContainer::current();
    if (c.read(deviceConnectionProvider)->state().connectionStatus != ConnectionStatus::connected) {
        showDeviceDialog(QStringLiteral("Please connect to an RFID scanner device first before accessing settings."));
        return;
    }
    if (Navigator* navigator = Navigator::of(this)) navigator->pushNamed(QString::fromLatin1(Routes::kSettings));
}

void StockListPage::showDeviceDialog(const QString& text) {
    QPointer<StockListPage> self(this);
    showPlatformDialog(this, QStringLiteral("Device Not Connected"), text,
                       {PlatformDialogAction{QStringLiteral("OK")},
                        PlatformDialogAction{QStringLiteral("Connect Device"), [self] {
                                                 // "Connect Device" pops the dialog first, so the
                                                 // device route opens on top of this page.
                                                 Navigator* navigator = Navigator::of(self);
                                                 if (!navigator) return;
                                                 navigator->pop();  // the dialog
                                                 navigator->pushNamed(QString::fromLatin1(Routes::kDevice));
                                             }}});
}

void StockListPage::exitToHomeByMode() {
    auto& c = ProviderContainer::current();
    Navigator* navigator = Navigator::of(this);
    // When a return to the ready page is possible, the dashboard flag is set and this route alone
    // is removed, if the navigator can pop. Otherwise, and when popping is not possible, the
    // dashboard route is pushed with pushNamedAndRemoveUntil.
    if (canReturnToReadyPage()) {
        c.read(homeProvider)->setShowDashboard(true);
        if (navigator && navigator->canPop()) {
            navigator->removeRoute(this);
            return;
        }
    } else {
        c.read(homeProvider)->setShowDashboard(false);
    }
    if (navigator) navigator->pushNamedAndRemoveUntil(QString::fromLatin1(Routes::kDashboard), noRoute());
}

void StockListPage::enableScanOnly() {
    // Set once. The re-render lets the bar and back controls reflect the change.
    if (scanOnly_) return;
    scanOnly_ = true;
    render(list_->state());
}

// Routes are matched by widget pointer.
bool StockListPage::isMyRoute(const RouteInfo& route) const { return route.widget == this; }

void StockListPage::resetWhenLeaving() {
    // reset_ makes a pop followed by a remove, or any repeated notice, reset only once.
    if (reset_) return;
    reset_ = true;
    if (observed_) observed_->removeObserver(this);  // notifications iterate over a copy
    // The holders outlive the page: the next opening starts unfiltered. Done
    // now, while an opener that replaced the stack has not re-applied
    // anything yet (the page itself goes only on the next turn).
    filters_->reset();
    runDetached(list_->resetFilters(), QStringLiteral("stock list: reset on close"));
}

void StockListPage::didPop(const RouteInfo& route, const std::optional<RouteInfo>&) {
    if (isMyRoute(route)) resetWhenLeaving();
}

void StockListPage::didRemove(const RouteInfo& route, const std::optional<RouteInfo>&) {
    if (isMyRoute(route)) resetWhenLeaving();
}

// For a replace, the route that was taken out is the one compared against this page.
void StockListPage::didReplace(const RouteInfo&, const RouteInfo& oldRoute) {
    if (isMyRoute(oldRoute)) resetWhenLeaving();
}

}  // namespace stocura::stock_list
