// The results page's lists: "all" (paged, through the lazy row view), by
// location and by group, and the sheets their rows open.
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/custom_button.h"
#include "core/widget/elided_label.h"
#include "core/widget/refresh_indicator.h"
#include "features/audit/ui/pages/results/match_item_page.h"
#include "features/audit/ui/pages/results/match_item_parts.h"
#include "features/audit/ui/widgets/results/expandable_stock_card.h"
#include "features/audit/ui/widgets/results/filtered_items_sheet.h"
#include "features/audit/ui/widgets/results/location_group_stocks_sheet.h"
#include "features/audit/ui/widgets/results/result_card_rules.h"
#include "features/audit/ui/widgets/results/result_icons.h"
#include "features/audit/ui/widgets/results/scroll_paging.h"
#include "features/audit/ui/widgets/results/stock_card_list.h"
#include "features/audit/ui/widgets/results/unknown_rfids_sheet.h"

namespace stocura::results {

using namespace scale_literals;
using namespace match_item_parts;
namespace colors = card_rules::StatusColors;

namespace {

// Filter for the "all" list. Items without a status are left out, and the status is compared
// case-insensitively: "Matched" passes, "unknown" does not.
bool listedInAll(const StockItem& item) {
    if (!item.status) return false;
    const QString s = item.status->toLower();
    return s == QLatin1String("missing") || s == QLatin1String("match") || s == QLatin1String("matched");
}

}  // namespace

// listStack_ pages are added in View order (all 0, location 1, group 2), which renderMain relies
// on via static_cast<int>(view_). allStack_ pages are 0 spinner, 1 error, 2 empty text, 3
// refreshable list, which renderAllList indexes directly.
QWidget* MatchItemPage::buildLists() {
    listStack_ = new QStackedWidget();
    allStack_ = new QStackedWidget();
    allStack_->addWidget(centredSpinner(QStringLiteral("AllListSpinner")));
    auto* errorBox = new QWidget();
    auto* errorColumn = new QVBoxLayout(errorBox);
    errorColumn->addStretch();
    allError_ = text(QString(), 14, kErrorText, QFont::Normal, errorBox);
    allError_->setObjectName(QStringLiteral("AllListError"));
    allError_->setAlignment(Qt::AlignCenter);
    allError_->setWordWrap(true);
    errorColumn->addWidget(allError_);
    errorColumn->addSpacing(qRound(12_h));
    auto* retry = new CustomButton(
        buttonLabel(QStringLiteral("Retry"), 14),
        [this] {
            // Setting the flag first keeps renderAllList from queueing a second fetch while this
            // one runs.
            allListRequested_ = true;
            runDetached(fetchAllStocks(), QStringLiteral("results: retry all items"));
        },
        CustomButton::Options{120, 40, AppColors::primary, 3});
    retry->setObjectName(QStringLiteral("AllListRetryButton"));
    errorColumn->addWidget(retry, 0, Qt::AlignHCenter);
    errorColumn->addStretch();
    allStack_->addWidget(errorBox);
    QLabel* noItems = text(QStringLiteral("No items found"), 14, kSubtleText);
    noItems->setObjectName(QStringLiteral("AllListEmpty"));
    noItems->setAlignment(Qt::AlignCenter);
    allStack_->addWidget(noItems);
    // Each card reads fieldTitles from allStocks_ at the moment it is created. Its expansion
    // callback does nothing. listedInAll decides which items the list shows.
    allList_ = new StockCardList(
        [this](const StockItem& item, bool expanded) {
            ExpandableStockCard::Options options;
            options.margin = 4;
            options.tileInset = 12;
            options.expanded = expanded;
            return new ExpandableStockCard(
                item, allStocks_->state().fieldTitles, [](bool) {}, options);
        },
        &listedInAll);
    allList_->setObjectName(QStringLiteral("AllItemsList"));
    // The refresh hands the indicator the fetch as an awaited task and marks the list as
    // requested, for the same reason as Retry.
    allRefresh_ = new RefreshIndicator(allList_, [this]() -> QCoro::Task<> {
        allListRequested_ = true;
        co_await fetchAllStocks();
    });
    allStack_->addWidget(allRefresh_);
    listStack_->addWidget(allStack_);

    // Pass i builds the location (0) and group (1) areas. The same index selects areaStack_,
    // areaMessage_, areaScroll_, areaRows_ and areaKey_, matching the mapping in renderAreaList.
    // Each stack holds 0 spinner, 1 message, 2 refreshable rows.
    for (int i = 0; i < 2; ++i) {
        const View areaView = i == 0 ? View::location : View::group;
        auto* stack = new QStackedWidget();
        stack->addWidget(
            centredSpinner(i == 0 ? QStringLiteral("LocationListSpinner") : QStringLiteral("GroupListSpinner")));
        areaMessage_[i] = text(QString(), 14, kSubtleText);
        areaMessage_[i]->setAlignment(Qt::AlignCenter);
        areaMessage_[i]->setWordWrap(true);
        stack->addWidget(areaMessage_[i]);
        areaScroll_[i] = new QScrollArea();
        areaScroll_[i]->setObjectName(i == 0 ? QStringLiteral("LocationList") : QStringLiteral("GroupList"));
        areaScroll_[i]->setFrameShape(QFrame::NoFrame);
        areaScroll_[i]->setWidgetResizable(true);
        areaScroll_[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* rows = new QWidget();
        rows->setObjectName(QStringLiteral("AreaRows"));
        rows->setStyleSheet(QStringLiteral("#AreaRows { background: white; }"));
        areaRows_[i] = new QVBoxLayout(rows);
        areaRows_[i]->setSpacing(0);
        areaScroll_[i]->setWidget(rows);
        // areaView is captured by value per pass. The holder is copied so the notifier stays alive
        // across the co_await.
        auto* refresh = new RefreshIndicator(areaScroll_[i], [this, areaView]() -> QCoro::Task<> {
            if (!scanId_) co_return;
            const std::int64_t id = *scanId_;
            if (areaView == View::location) {
                const auto holder = locationSummary_;
                co_await holder->fetchLocationSummary(id);
            } else {
                const auto holder = groupSummary_;
                co_await holder->fetchGroupSummary(id);
            }
        });
        stack->addWidget(refresh);
        areaStack_[i] = stack;
        listStack_->addWidget(stack);
    }
    return listStack_;
}

void MatchItemPage::setupScrollListener() {
    // Called once from firstFrameLoads. Until then allPaging_ is null, which renderAllList checks
    // before calling contentGrew.
    allPaging_ = new ScrollPaging(allList_, [this] { checkLoadMore(); });
}

void MatchItemPage::checkLoadMore() {
    // Paging only applies while the "all" list is the visible view of the main state with a scan
    // id.
    if (view_ != View::all || !scanId_ || shown_ != Shown::main) return;
    const ScanDetailsState& s = allStocks_->state();
    // Nothing to page before the first page is there.
    if (s.isLoading || s.allItems.isEmpty()) return;
    const QScrollBar* bar = allList_->verticalScrollBar();
    // Loads the next page within 200 px of the bottom, unless a page is already loading or none is
    // left. Example: with maximum 1000, value 790 returns early and value 800 loads.
    if (bar->value() < bar->maximum() - 200 || s.isLoadingMore || !s.hasMore) return;
    runDetached(allStocks_->loadMoreAllStocksByType(*scanId_), QStringLiteral("results: next page of all items"));
}

QCoro::Task<> MatchItemPage::fetchAllStocks() {
    if (!scanId_) co_return;
    // The holder is copied so it outlives the page during the await.
    const auto holder = allStocks_;
    co_await holder->fetchAllStocksByType(*scanId_);
}

void MatchItemPage::renderAllList() {
    const ScanDetailsState& s = allStocks_->state();
    // The first render of an empty, idle list queues one fetch. The queued call keeps the fetch
    // from starting inside this render, and the QPointer drops it if the page is destroyed first.
    if (!s.isLoading && s.allItems.isEmpty() && scanId_ && !allListRequested_) {
        allListRequested_ = true;
        QPointer<MatchItemPage> self(this);
        QMetaObject::invokeMethod(
            this,
            [self] {
                if (self) runDetached(self->fetchAllStocks(), QStringLiteral("results: all items"));
            },
            Qt::QueuedConnection);
    }
    const bool none = s.allItems.isEmpty();
    // Items already shown always keep the list page. Spinner, error and empty text appear only
    // while the list is empty, with loading checked before error.
    if (s.isLoading && none) {
        allStack_->setCurrentIndex(0);
    } else if (s.error && none) {
        allError_->setText(QStringLiteral("Error: ") + *s.error);
        allStack_->setCurrentIndex(1);
    } else if (none) {
        allStack_->setCurrentIndex(2);
    } else {
        allStack_->setCurrentIndex(3);
    }
    // sync reports how many rows it added. Only then is paging told the content grew.
    const int added = allList_->sync(s.allItems);
    // The "loading more" row appears only below existing items.
    allList_->setLoadingMore(s.isLoadingMore && !none);
    if (added > 0 && allPaging_) allPaging_->contentGrew();
}

// Both holders' states are copied into shared locals so the rest of the method handles either view
// the same way.
void MatchItemPage::renderAreaList(View view) {
    const int i = view == View::location ? 0 : 1;
    bool loading = false;
    std::optional<QString> error;
    std::vector<AreaSummaryItem> items;
    bool hasData = false;
    if (view == View::location) {
        const auto& s = locationSummary_->state();
        loading = s.isLoading;
        error = s.error;
        if (s.data) {
            hasData = true;
            items.assign(s.data->begin(), s.data->end());
        }
    } else {
        const auto& s = groupSummary_->state();
        loading = s.isLoading;
        error = s.error;
        if (s.data) {
            hasData = true;
            items.assign(s.data->begin(), s.data->end());
        }
    }
    if (loading) {
        areaStack_[i]->setCurrentIndex(0);
        return;
    }
    // An error takes priority over the empty message. The same label serves both, so its colour is
    // set again on every pass.
    if (error || !hasData || items.empty()) {
        const QString message = error                    ? QStringLiteral("Error: ") + *error
                                : view == View::location ? QStringLiteral("No location data available")
                                                         : QStringLiteral("No group data available");
        areaMessage_[i]->setText(message);
        QPalette pal = areaMessage_[i]->palette();
        pal.setColor(QPalette::WindowText, error ? kErrorText : kSubtleText);
        areaMessage_[i]->setPalette(pal);
        areaStack_[i]->setCurrentIndex(1);
        return;
    }
    areaStack_[i]->setCurrentIndex(2);
    // The key encodes each row's id (-1 when missing), name and counts. Example: id 7, "A", 3 of 5
    // gives "7|A|3|5;". An unchanged key skips the rebuild, keeping the rows and scroll position.
    QString key;
    for (const AreaSummaryItem& item : items)
        // One pass of arg(): a name holding "%3" stays a name.
        key += QStringLiteral("%1|%2|%3|%4;")
                   .arg(QString::number(item.id.value_or(-1)), item.name, QString::number(item.matched),
                        QString::number(item.expected));
    if (key == areaKey_[i]) return;
    areaKey_[i] = key;
    // Old rows and the old trailing stretch are removed before rebuilding.
    clearLayout(areaRows_[i]);
    int index = 0;
    for (const AreaSummaryItem& item : items) {
        auto* row = new QToolButton();
        // Names run LocationRow0, LocationRow1, … or GroupRow0, … in list order.
        row->setObjectName(QStringLiteral("%1Row%2").arg(view == View::location ? "Location" : "Group").arg(index++));
        row->setAutoRaise(true);
        row->setCursor(Qt::PointingHandCursor);
        row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        row->setMinimumHeight(qRound(52_h));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(qRound(16_w), 0, qRound(8_w), 0);
        auto* name = new ElidedLabel(item.name, Qt::ElideRight, row);
        name->setObjectName(QStringLiteral("AreaName"));
        QFont nameFont = name->font();
        nameFont.setPixelSize(qRound(15_sp));
        nameFont.setWeight(QFont::Medium);
        name->setFont(nameFont);
        // The labels ignore the mouse so every click inside the row reaches the button.
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(name, 1);
        // The counts use the matched colour only when matched equals expected; 3 / 5 gets the
        // missing colour.
        const bool even = item.matched == item.expected;
        QLabel* qty = text(QStringLiteral("%1 / %2").arg(item.matched).arg(item.expected), 14,
                           even ? colors::matched : colors::missing, QFont::Medium, row);
        qty->setObjectName(QStringLiteral("AreaQuantity"));
        // Inside a button the palette colour gives way to the button's text colour.
        qty->setStyleSheet(QStringLiteral("color: %1;").arg((even ? colors::matched : colors::missing).name()));
        qty->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(qty);
        auto* chevron = new QLabel(row);
        const int side = qRound(20_r);
        chevron->setPixmap(resultIcon(ResultIcon::chevronRight, {side, side}, kGreyText, devicePixelRatioF()));
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(chevron);
        // Name and id are copied for the click handler because items is a local vector.
        const QString title = item.name;
        const std::optional<std::int64_t> id = item.id;
        connect(row, &QToolButton::clicked, this, [this, view, title, id] { openAreaSheet(view, title, id); });
        areaRows_[i]->addWidget(row);
        auto* divider = new QWidget();
        divider->setFixedHeight(1);
        divider->setAutoFillBackground(true);
        QPalette pal = divider->palette();
        pal.setColor(QPalette::Window, kDivider);
        divider->setPalette(pal);
        areaRows_[i]->addWidget(divider);
    }
    // The stretch keeps the rows at the top of a tall scroll area.
    areaRows_[i]->addStretch(1);
}

// ---- sheets

void MatchItemPage::showFilteredItemsSheet(const QString& title, std::optional<ItemStatus> status) {
    if (!scanId_) return;
    // Without a status the sheet lists unknown RFIDs; otherwise it lists the items with that
    // status name.
    QWidget* sheet = status ? static_cast<QWidget*>(new FilteredItemsSheet(title, *scanId_, itemStatusName(*status)))
                            : static_cast<QWidget*>(new UnknownRfidsSheet(title, *scanId_));
    showResultSheet(this, sheet);
}

void MatchItemPage::openAreaSheet(View view, const QString& name, std::optional<std::int64_t> id) {
    // A row without an id opens nothing. A location id goes in the first id slot and a group id in
    // the second, with the other left empty.
    if (!scanId_ || !id) return;
    const bool location = view == View::location;
    showResultSheet(
        this, new LocationGroupStocksSheet(name, *scanId_, location ? id : std::nullopt, location ? std::nullopt : id));
}

}  // namespace stocura::results
