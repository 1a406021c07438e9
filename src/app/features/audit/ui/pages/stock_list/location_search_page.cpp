/*
 * Lets the user search a fixed list of stock locations by name and tick results to return to the
 * opener. Typing only re-renders. The search itself runs on Return through performSearch(), which
 * fills results_ from searchLocations. render() rebuilds the body from the field text, searched_,
 * results_ and ticked_. Ticks live in ticked_ across searches and clears. Apply removes the route
 * with a QList<int> of them as its result, while Cancel removes it with no value.
 */
#include "features/audit/ui/pages/stock_list/location_search_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/routes/navigator.h"
#include "core/widget/app_icons.h"
#include "core/widget/asset_icon.h"
#include "core/widget/custom_button.h"
#include "core/widget/post_frame_callback.h"
#include "features/audit/ui/widgets/stock_list/group_chips.h"
#include "features/audit/ui/widgets/stock_list/location_list.h"
#include "features/audit/ui/widgets/stock_list/search_field.h"
#include "features/audit/ui/widgets/stock_list/stock_list_style.h"

namespace stocura::stock_list {

namespace {
// Icon above a centred, word-wrapped label. PlainText makes a query containing markup characters
// show literally in the "No locations found" text.
QWidget* centredMessage(const QString& icon, const QString& text, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setAlignment(Qt::AlignCenter);
    column->addWidget(assetIconLabel(icon, QSize(style::r(56), style::r(56)), style::kGreyText, box), 0,
                      Qt::AlignHCenter);
    auto* label = new QLabel(text, box);
    label->setObjectName(QStringLiteral("searchMessage"));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(style::font(15));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(style::kGreyText.name()));
    column->addWidget(label);
    return box;
}
}  // namespace

LocationSearchPage::LocationSearchPage(std::vector<StockLocation> locations, QWidget* parent)
    : QWidget(parent), locations_(std::move(locations)) {
    setObjectName(QStringLiteral("locationSearchPage"));
    setProperty("pageName", QStringLiteral("LocationSearchPage"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QHBoxLayout();
    bar->setContentsMargins(style::w(12), style::h(10), style::w(8), style::h(10));
    auto* search = new SearchField(QStringLiteral("Search location"), this);
    // The inner line edit and clear button of SearchField are kept so their signals can be
    // connected below and exposed through accessors.
    field_ = search->lineEdit();
    field_->setObjectName(QStringLiteral("locationSearchField"));
    clear_ = search->clearButton();
    bar->addWidget(search, 1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("locationSearchCancel"));
    cancel->setFlat(true);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setFont(style::font(15));
    cancel->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; padding: 4px 8px; }").arg(style::kBlue.name()));
    // Removing the route with no value gives the opener no ids, so nothing is applied.
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
    });
    cancel_ = cancel;
    bar->addWidget(cancel);
    column->addLayout(bar);

    body_ = new QWidget(this);
    // The layout belongs to body_; render() reaches it only through body_->layout().
    new QVBoxLayout(body_);
    body_->layout()->setContentsMargins(style::w(16), 0, style::w(16), style::h(16));
    column->addWidget(body_, 1);

    // Editing re-renders without searching. Old results_ stay listed while the text changes, and
    // an emptied field switches back to the prompt. Before any search, a non-empty field shows an
    // empty list, plus Apply when something is ticked.
    connect(field_, &QLineEdit::textChanged, this, [this] { render(); });
    connect(field_, &QLineEdit::returnPressed, this, [this] { performSearch(); });
    connect(clear_, &QAbstractButton::clicked, this, [this] { clearSearch(); });
    render();
}

void LocationSearchPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // focused_ limits the focus request to the first show. setFocus is deferred through
    // addPostFrameCallback instead of running inside the show event.
    if (focused_) return;
    focused_ = true;
    addPostFrameCallback(this, [this] { field_->setFocus(); });
}

void LocationSearchPage::performSearch() {
    // Whitespace-only input is ignored and leaves searched_ and results_ as they were.
    if (field_->text().trimmed().isEmpty()) return;
    searched_ = true;
    // The untrimmed text is passed on; trimming is used only for the empty check.
    results_ = searchLocations(locations_, field_->text());
    render();
}

void LocationSearchPage::clearSearch() {
    // clear() can itself trigger a render through textChanged, which shows the prompt. The state
    // reset and the render below then finish the job.
    field_->clear();
    field_->clearFocus();
    searched_ = false;
    results_.clear();
    render();
}

void LocationSearchPage::toggle(int id) {
    // removeOne returns false when the id is absent, and the id is then appended. ticked_
    // therefore holds each id once, in ticking order: tick 5, then 3, then untick 5 gives [3].
    if (!ticked_.removeOne(id)) ticked_.append(id);
    render();
}

void LocationSearchPage::render() {
    QLayout* layout = body_->layout();
    // Every old widget is removed. deleteLater is used because the checkbox whose clicked signal
    // led here may still be running that signal.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    // The old Apply button is going away, so applyButton() returns null until a new one is built.
    apply_ = nullptr;
    const QString query = field_->text().trimmed();
    if (query.isEmpty()) {
        layout->addWidget(centredMessage(QStringLiteral("assets/svgs/search.svg"),
                                         QStringLiteral("Enter a keyword to search locations"), body_));
        return;
    }
    // "No locations found" shows only after a real search returned nothing, not while the user is
    // still typing a first query.
    if (searched_ && results_.empty()) {
        layout->addWidget(centredMessage(QStringLiteral("assets/svgs/search_off.svg"),
                                         QStringLiteral("No locations found for \"") + query + QStringLiteral("\""),
                                         body_));
        return;
    }
    auto* scroll = new QScrollArea(body_);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* rows = new QWidget(scroll);
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const StockLocation& l : results_) {
        auto* box = new RowCheckBox(l.name, rows);
        box->setObjectName(QStringLiteral("result_") + QString::number(l.id));
        // The checked state comes from ticked_, so a location ticked in an earlier search shows
        // ticked again when it reappears.
        box->setChecked(ticked_.contains(l.id));
        box->setFont(style::font(15));
        box->setMinimumHeight(style::h(48));
        const int id = l.id;
        connect(box, &QCheckBox::clicked, this, [this, id] { toggle(id); });
        column->addWidget(box);
    }
    column->addStretch();
    scroll->setWidget(rows);
    layout->addWidget(scroll);
    // Apply is offered whenever anything is ticked, even if none of the ticked ids are in the
    // current results.
    if (!ticked_.isEmpty()) {
        auto* apply = new CustomButton(buttonLabel(QStringLiteral("Apply")), [this] {
            // Takes a snapshot of the ticks at press time and hands it to the opener as the
            // route's QVariant result.
            const QList<int> ids = ticked_;
            if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this, QVariant::fromValue(ids));
        });
        apply->setObjectName(QStringLiteral("locationSearchApply"));
        apply_ = apply;
        layout->addWidget(apply);
    }
}

}  // namespace stocura::stock_list
