/*
 * Lets the user pick locations of one stock taking to filter its stock list by. The working choice
 * temp_ starts as a copy of the filters notifier's selected locations. Chips, row ticks and "All"
 * change only temp_. Apply, or a result returned by the search page, goes through applyIds(): it
 * writes the locations, clears the groups, closes the page and then has the list notifier apply
 * the filters. render() rebuilds chips, body, the All box and the count from the filter state plus
 * temp_ and chip_. It runs on every filter state change and after every local change.
 */
#include "features/audit/ui/pages/stock_list/select_location_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/routes/navigator.h"
#include "core/widget/app_icons.h"
#include "core/widget/asset_icon.h"
#include "core/widget/custom_button.h"
#include "core/widget/plain_text.h"
#include "core/widget/post_frame_callback.h"
#include "core/widget/spinner.h"
#include "features/audit/provider/stock_list/stock_list_providers.h"
#include "features/audit/ui/pages/stock_list/location_search_page.h"
#include "features/audit/ui/widgets/stock_list/choice_chip.h"
#include "features/audit/ui/widgets/stock_list/group_chips.h"
#include "features/audit/ui/widgets/stock_list/location_list.h"
#include "features/audit/ui/widgets/stock_list/stock_list_style.h"
#include "state/bind.h"

namespace stocura::stock_list {

SelectLocationPage::SelectLocationPage(int stockTakingId, QWidget* parent)
    : QWidget(parent), stockTakingId_(stockTakingId) {
    setObjectName(QStringLiteral("selectLocationPage"));
    setProperty("pageName", QStringLiteral("SelectLocationPage"));
    setAutoFillBackground(true);
    // Both notifiers are keyed by stock taking id. temp_ is a copy, so edits leave the shared
    // filters alone until Apply.
    filters_ = ProviderContainer::current().read(stockFiltersProvider(stockTakingId));
    temp_ = filters_->state().selectedLocationIds;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QHBoxLayout();
    bar->setContentsMargins(style::w(16), style::h(12), style::w(8), style::h(8));
    auto* title = new QLabel(QStringLiteral("Select Location"), this);
    title->setFont(style::font(20, QFont::Bold));
    bar->addWidget(title, 1);
    auto* search = new QPushButton(this);
    search->setObjectName(QStringLiteral("locationSearchButton"));
    search->setIcon(QIcon(assetIcon(QStringLiteral("assets/svgs/search.svg"), QSize(style::r(22), style::r(22)))));
    search->setIconSize(QSize(style::r(22), style::r(22)));
    search->setFlat(true);
    search->setCursor(Qt::PointingHandCursor);
    // openSearch awaits the pushed search page; runDetached lets the click handler return at once.
    connect(search, &QPushButton::clicked, this,
            [this] { runDetached(openSearch(), QStringLiteral("locations: search")); });
    search_ = search;
    bar->addWidget(search);
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("selectLocationClose"));
    close->setIcon(QIcon(closeIcon(QSize(style::r(20), style::r(20)), style::kDarkText, 2.0)));
    close->setIconSize(QSize(style::r(20), style::r(20)));
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    // Close, like Cancel, just removes the route. The working choice is dropped and the filters
    // are untouched.
    connect(close, &QPushButton::clicked, this, [this] {
        if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
    });
    close_ = close;
    bar->addWidget(close);
    column->addLayout(bar);

    auto* chipScroll = new QScrollArea(this);
    chipScroll->setFrameShape(QFrame::NoFrame);
    // The chip strip scrolls only sideways and has a fixed height.
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setWidgetResizable(true);
    chipScroll->setFixedHeight(style::h(52));
    chipRow_ = new QWidget(chipScroll);
    auto* chipLayout = new QHBoxLayout(chipRow_);
    chipLayout->setContentsMargins(style::w(16), style::h(6), style::w(16), style::h(6));
    chipLayout->setSpacing(style::w(8));
    chipScroll->setWidget(chipRow_);
    column->addWidget(chipScroll);

    auto* strip = new QLabel(QStringLiteral("LOCATION"), this);
    strip->setObjectName(QStringLiteral("locationStrip"));
    strip->setFont(style::font(12, QFont::DemiBold));
    strip->setContentsMargins(style::w(16), style::h(8), style::w(16), style::h(8));
    strip->setAutoFillBackground(true);
    strip->setStyleSheet(
        QStringLiteral("background: %1; color: %2;").arg(style::kChipGrey.name(), style::kGreyText.name()));
    column->addWidget(strip);

    body_ = new QWidget(this);
    new QVBoxLayout(body_);
    body_->layout()->setContentsMargins(style::w(16), 0, style::w(16), 0);
    column->addWidget(body_, 1);

    auto* allRow = new QHBoxLayout();
    allRow->setContentsMargins(style::w(16), style::h(8), style::w(16), style::h(8));
    all_ = new QCheckBox(QStringLiteral("All"), this);
    all_->setObjectName(QStringLiteral("locationAll"));
    all_->setFont(style::font(15));
    connect(all_, &QCheckBox::clicked, this, [this] { toggleAllVisible(); });
    allRow->addWidget(all_);
    allRow->addStretch();
    count_ = plainLabel(QString(), this);
    count_->setObjectName(QStringLiteral("locationCount"));
    count_->setFont(style::font(14));
    allRow->addWidget(count_);
    column->addLayout(allRow);

    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(style::w(16), style::h(4), style::w(16), style::h(16));
    buttons->setSpacing(style::w(12));
    cancel_ = new CustomOutlinedButton(buttonLabel(QStringLiteral("Cancel")), [this] {
        if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
    });
    cancel_->setObjectName(QStringLiteral("locationCancel"));
    apply_ = new CustomButton(buttonLabel(QStringLiteral("Apply")),
                              [this] { runDetached(apply(), QStringLiteral("locations: apply")); });
    apply_->setObjectName(QStringLiteral("locationApply"));
    buttons->addWidget(cancel_, 1);
    buttons->addWidget(apply_, 1);
    column->addLayout(buttons);

    // Filter state changes, including the end of loading, re-render the whole page.
    bindState<StockFiltersNotifier>(this, filters_, [this](const FilterState&) { render(); });
    // Loading is started after the first frame as a detached task; the spinner in render() covers
    // the wait.
    addPostFrameCallback(this, [this] { runDetached(filters_->ensureLoaded(), QStringLiteral("locations: load")); });
}

void SelectLocationPage::selectChip(std::optional<int> chipId) {
    // A chip_ that no longer matches any chip is kept. render() then checks the chip whose id is
    // empty.
    chip_ = chipId;
    render();
}

void SelectLocationPage::toggleLocation(int id) {
    // temp_ is replaced by a toggled copy rather than edited in place.
    temp_ = temp_.toggled(id);
    render();
}

void SelectLocationPage::toggleAllVisible() {
    const auto visible = visibleLocations(filters_->state().locations, chip_);
    // Uses the same rule render() uses for the All box, so a click does what the box shows. It is
    // false for an empty list, so "All" on an empty group adds nothing.
    const bool allChosen = !visible.empty() && std::all_of(visible.begin(), visible.end(), [&](const StockLocation& l) {
        return temp_.contains(l.id);
    });
    QList<int> ids = temp_.values();
    // Only visible ids are touched; choices under other chips stay. With temp_ [1, 7] and visible
    // {1, 2}, a click gives [1, 7, 2] and a second click gives [7].
    if (allChosen) {
        for (const StockLocation& l : visible) ids.removeAll(l.id);
    } else {
        // Missing visible ids are appended after the existing ones, keeping the earlier order.
        for (const StockLocation& l : visible)
            if (!ids.contains(l.id)) ids.append(l.id);
    }
    temp_ = OrderedIdSet(ids);
    render();
}

void SelectLocationPage::render() {
    const FilterState& s = filters_->state();
    // Chips.
    auto* chipLayout = static_cast<QHBoxLayout*>(chipRow_->layout());
    // Chips are rebuilt on every render. deleteLater keeps alive the chip whose clicked signal may
    // have led here.
    while (QLayoutItem* item = chipLayout->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    chips_.clear();
    const auto chips = buildGroupChips(s.locations);
    // Optional comparison: an empty chip_ matches the chip whose id is also empty, the one named
    // chip_all.
    const bool known = std::any_of(chips.begin(), chips.end(), [&](const GroupChip& c) { return c.id == chip_; });
    const std::optional<int> current = known ? chip_ : std::nullopt;
    for (const GroupChip& c : chips) {
        auto* chip = new ChoiceChip(c.label, chipRow_);
        chip->setObjectName(c.id ? QStringLiteral("chip_") + QString::number(*c.id) : QStringLiteral("chip_all"));
        chip->setChecked(c.id == current);
        const std::optional<int> id = c.id;
        connect(chip, &QAbstractButton::clicked, this, [this, id] { selectChip(id); });
        chipLayout->addWidget(chip);
        chips_.append(chip);
    }
    chipLayout->addStretch();

    // Body.
    QLayout* bodyLayout = body_->layout();
    while (QLayoutItem* item = bodyLayout->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    const auto visible = visibleLocations(s.locations, chip_);
    // While loading, the spinner replaces the list even if locations are already known.
    if (s.loading) {
        auto* spinner = new Spinner(style::kBlue, 3.0, body_);
        spinner->setFixedSize(style::r(32), style::r(32));
        static_cast<QVBoxLayout*>(bodyLayout)->addWidget(spinner, 1, Qt::AlignCenter);
    } else if (visible.empty()) {
        auto* none = new QLabel(QStringLiteral("No locations found"), body_);
        none->setObjectName(QStringLiteral("noLocations"));
        none->setAlignment(Qt::AlignCenter);
        none->setFont(style::font(15));
        bodyLayout->addWidget(none);
    } else {
        // The callbacks read temp_ live, so LocationList always sees the current working choice.
        bodyLayout->addWidget(new LocationList(
            visible, [this](int id) { return temp_.contains(id); }, [this](int id) { toggleLocation(id); }, body_));
    }

    // The "All" box and the count.
    const bool allChosen = !visible.empty() && std::all_of(visible.begin(), visible.end(), [&](const StockLocation& l) {
        return temp_.contains(l.id);
    });
    all_->setChecked(allChosen);
    all_->setEnabled(!visible.empty());
    // Counts every chosen id, not only the visible ones.
    count_->setText(QString::number(temp_.size()) + QStringLiteral(" location selected"));
    apply_->setEnabled(!temp_.isEmpty());
    // apply_ is held as QAbstractButton, and setOnPressed lives on AppButtonBase. The handler is
    // rebuilt each render and is empty while nothing is chosen.
    static_cast<AppButtonBase*>(apply_)->setOnPressed(temp_.isEmpty() ? std::function<void()>() : [this] {
        runDetached(apply(), QStringLiteral("locations: apply"));
    });
}

QCoro::Task<> SelectLocationPage::apply() {
    QList<int> ids = temp_.values();
    co_await applyIds(std::move(ids));
}

QCoro::Task<> SelectLocationPage::applyIds(QList<int> ids) {
    StillShown<SelectLocationPage> shown(this);
    // The list is held in a local, so the last await uses no member after the route is removed.
    const auto list = ProviderContainer::current().read(stockListProvider(stockTakingId_));
    filters_->setLocations(OrderedIdSet(ids));
    // Choosing locations here always drops any group selection, in the filters and in applyFilters
    // alike.
    filters_->clearGroups();
    // shown is checked before the page is used to find its navigator.
    if (shown)
        if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
    QList<int> noGroups;
    // The list gets the same ids that were stored in the filters, and an empty group list.
    co_await list->applyFilters(std::move(noGroups), std::move(ids));
}

QCoro::Task<> SelectLocationPage::openSearch() {
    StillShown<SelectLocationPage> shown(this);
    Navigator* navigator = Navigator::of(this);
    if (!navigator) co_return;
    // The search page gets a copy of all locations, not only those under the current chip, and no
    // parent; it is handed to push.
    auto* searchPage = new LocationSearchPage(filters_->state().locations);
    const QVariant result = co_await navigator->push(searchPage);
    // The page may have gone while the search page was open; then nothing is applied.
    if (!shown) co_return;
    const auto ids = resultAs<QList<int>>(result);
    // A missing result, such as after Cancel, or a value that is not a QList<int>, applies
    // nothing. A search result is applied directly and replaces temp_ rather than merging with it.
    if (!ids) co_return;
    QList<int> chosen = *ids;
    co_await applyIds(std::move(chosen));
}

}  // namespace stocura::stock_list
