/*
 * Builds a stock list's filter sheet and keeps it in step with the StockFiltersNotifier for one
 * stock taking. The constructor lays out the close button, the location entry, the group title
 * with Reset, a flow of chips, an empty-state label and the apply button. It then binds the
 * notifier so each state calls render, and asks it to reload after the first frame. render
 * rebuilds every chip from scratch; chip clicks and Reset only change the notifier and come back
 * through render. openLocations and apply run detached and use StillShown to test whether the
 * sheet still exists.
 */
#include "features/audit/ui/widgets/stock_list/filter_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/routes/navigator.h"
#include "core/utils/utils.h"
#include "core/widget/app_icons.h"
#include "core/widget/asset_icon.h"
#include "core/widget/custom_button.h"
#include "core/widget/post_frame_callback.h"
#include "features/audit/provider/stock_list/stock_list_providers.h"
#include "features/audit/ui/pages/stock_list/select_location_page.h"
#include "features/audit/ui/widgets/stock_list/choice_chip.h"
#include "features/audit/ui/widgets/stock_list/flow_layout.h"
#include "features/audit/ui/widgets/stock_list/stock_list_style.h"
#include "state/bind.h"

namespace stocura::stock_list {

namespace {
constexpr int kPlaceholderChips = 6;
}  // namespace

FilterSheet::FilterSheet(int stockTakingId, QWidget* parent) : QWidget(parent), stockTakingId_(stockTakingId) {
    setObjectName(QStringLiteral("filterSheet"));
    // Held for the sheet's life; all buttons and the render binding act on this one notifier.
    filters_ = ProviderContainer::current().read(stockFiltersProvider(stockTakingId));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(style::w(20), style::h(12), style::w(20), style::h(24));
    column->setSpacing(style::h(12));

    auto* top = new QHBoxLayout();
    top->addStretch();
    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("filterSheetClose"));
    close->setIcon(QIcon(closeIcon(QSize(style::r(20), style::r(20)), style::kDarkText, 2.0)));
    close->setIconSize(QSize(style::r(20), style::r(20)));
    close->setFlat(true);
    close->setCursor(Qt::PointingHandCursor);
    // Calls FilterSheet::close, which removes the sheet's route from its navigator, not
    // QWidget::close.
    connect(close, &QPushButton::clicked, this, [this] { this->close(); });
    close_ = close;
    top->addWidget(close);
    column->addLayout(top);

    auto* location = new QPushButton(this);
    location->setObjectName(QStringLiteral("selectLocationEntry"));
    location->setCursor(Qt::PointingHandCursor);
    location->setMinimumHeight(style::h(52));
    location->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: none; border-radius: %2px; }")
                                .arg(style::kChipGrey.name())
                                .arg(style::r(10)));
    auto* locationRow = new QHBoxLayout(location);
    locationRow->setContentsMargins(style::w(14), 0, style::w(12), 0);
    locationRow->addWidget(assetIconLabel(QStringLiteral("assets/svgs/location.svg"), QSize(style::r(22), style::r(22)),
                                          style::kBlue, location));
    auto* locationText = new QLabel(QStringLiteral("Select Location"), location);
    locationText->setFont(style::font(15, QFont::DemiBold));
    // Clicks on the text pass through to the button under it.
    locationText->setAttribute(Qt::WA_TransparentForMouseEvents);
    locationRow->addWidget(locationText, 1);
    locationRow->addWidget(assetIconLabel(QStringLiteral("assets/svgs/chevron_right.svg"),
                                          QSize(style::r(18), style::r(18)), style::kGreyText, location));
    connect(location, &QPushButton::clicked, this,
            [this] { runDetached(openLocations(), QStringLiteral("filter sheet: locations")); });
    location_ = location;
    column->addWidget(location);

    auto* titleRow = new QHBoxLayout();
    titleRow->setSpacing(style::w(8));
    auto* title = new QLabel(QStringLiteral("Filter by Group"), this);
    title->setFont(style::font(17, QFont::Bold));
    titleRow->addWidget(title);
    auto* badge = new QLabel(QStringLiteral("G"), this);
    badge->setAlignment(Qt::AlignCenter);
    badge->setFixedSize(style::r(20), style::r(20));
    badge->setFont(style::font(11, QFont::Bold));
    badge->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: %2px;")
                             .arg(style::kBlue.name())
                             .arg(style::r(10)));
    titleRow->addWidget(badge);
    titleRow->addStretch();
    auto* reset = new QPushButton(QStringLiteral("Reset"), this);
    reset->setObjectName(QStringLiteral("filterReset"));
    reset->setFlat(true);
    reset->setCursor(Qt::PointingHandCursor);
    reset->setFont(style::font(14, QFont::DemiBold));
    reset->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; }").arg(style::kBlue.name()));
    connect(reset, &QPushButton::clicked, this, [this] { filters_->reset(); });
    reset_ = reset;
    titleRow->addWidget(reset);
    column->addLayout(titleRow);

    chipArea_ = new QWidget(this);
    new FlowLayout(chipArea_, style::w(8), style::h(8));
    column->addWidget(chipArea_);
    empty_ = new QLabel(QStringLiteral("No groups found"), this);
    empty_->setObjectName(QStringLiteral("noGroups"));
    empty_->setFont(style::font(14));
    empty_->setStyleSheet(QStringLiteral("color: %1;").arg(style::kGreyText.name()));
    column->addWidget(empty_);
    column->addStretch();

    // Kept so render can switch its text between "Apply" and "Apply All".
    applyLabel_ = buttonLabel(QStringLiteral("Apply All"));
    auto* apply =
        new CustomButton(applyLabel_, [this] { runDetached(this->apply(), QStringLiteral("filter sheet: apply")); });
    apply->setObjectName(QStringLiteral("filterApply"));
    apply_ = apply;
    column->addWidget(apply);

    bindState<StockFiltersNotifier>(this, filters_, [this](const FilterState& s) { render(s); });
    addPostFrameCallback(this, [this] { runDetached(filters_->reload(), QStringLiteral("filter sheet: reload")); });
}

void FilterSheet::render(const FilterState& s) {
    reset_->setVisible(s.hasAnySelection());
    applyLabel_->setText(s.hasAnySelection() ? QStringLiteral("Apply") : QStringLiteral("Apply All"));
    // The selection as last drawn; apply sends this snapshot rather than reading the notifier
    // again.
    drawnGroups_ = s.selectedGroupIds.values();
    auto* flow = static_cast<FlowLayout*>(chipArea_->layout());
    // deleteLater defers deletion to the event loop, so a chip whose click led to this render is
    // not destroyed inside its own signal.
    while (QLayoutItem* item = flow->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    // Cleared with the layout so it never lists chips awaiting deletion.
    chips_.clear();
    // Shown only when loading has finished with no groups; while loading, the placeholders stand
    // in.
    empty_->setVisible(!s.loading && s.groups.empty());
    if (s.loading) {
        for (int i = 0; i < kPlaceholderChips; ++i) flow->addWidget(placeholderChip(chipArea_));
        return;
    }
    for (const NamedEntity& group : s.groups) {
        auto* chip = new ChoiceChip(group.name, chipArea_);
        chip->setObjectName(QStringLiteral("groupChip_") + QString::number(group.id));
        chip->setChecked(s.selectedGroupIds.contains(group.id));
        // The id is copied by value into the lambda, outliving the loop variable.
        const int id = group.id;
        connect(chip, &QAbstractButton::clicked, this, [this, id] { filters_->toggleGroup(id); });
        flow->addWidget(chip);
        chips_.append(chip);
    }
}

void FilterSheet::close() {
    // With no navigator above the sheet, nothing happens.
    if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
}

QCoro::Task<> FilterSheet::openLocations() {
    // StillShown lets the code after the await tell whether the sheet was destroyed meanwhile.
    StillShown<FilterSheet> shown(this);
    // Uses the locations as already loaded; with none, only a toast shows.
    if (filters_->state().locations.empty()) {
        Utils::showMyToast(QStringLiteral("No locations available"));
        co_return;
    }
    Navigator* navigator = Navigator::of(this);
    if (!navigator) co_return;
    auto* locations = new SelectLocationPage(stockTakingId_);
    RouteResult closed = navigator->push(locations);
    co_await closed;
    // Stops here if the sheet went away while the page was shown; otherwise the sheet closes too.
    if (!shown) co_return;
    close();
}

QCoro::Task<> FilterSheet::apply() {
    StillShown<FilterSheet> shown(this);
    // Copied before closing so nothing read after this point depends on the sheet.
    QList<int> groups = drawnGroups_;
    // Always empty: applying clears any location filter.
    QList<int> noLocations;
    const auto list = ProviderContainer::current().read(stockListProvider(stockTakingId_));
    // The location choice is cleared in the notifier before the list is filtered.
    filters_->clearLocations();
    if (shown) close();
    // Uses only locals and the list, since the sheet may be gone by now.
    co_await list->applyFilters(std::move(groups), std::move(noLocations));
}

}  // namespace stocura::stock_list
