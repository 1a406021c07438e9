/*
 * Builds the wizard's preview step as a two-page stack: page 0 is the "no items" label and page 1
 * the content. The content holds a card slot, a heading, and a scroll area with the visible list,
 * a divider, the unselected list and a hint. Both lists write the user's toggles and reorders into
 * the preview notifier. The constructor binds both the assign-fields and preview notifiers to
 * render, which redraws the lists and hint from their current states. render rebuilds the card
 * only when a key made from the card's inputs changes.
 */
#include "features/audit/ui/widgets/stock_taking/stock_preview_step.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/widget/max_width_box.h"
#include "features/audit/provider/stock_taking/stock_taking_providers.h"
#include "features/audit/provider/stock_taking/wizard_rules.h"
#include "features/audit/ui/widgets/stock_list/stock_management_card.h"
#include "features/audit/ui/widgets/stock_taking/attribute_rows.h"
#include "features/audit/ui/widgets/stock_taking/wizard_style.h"
#include "state/bind.h"

namespace stocura::stock_taking {

namespace style = stock_list::style;

StockPreviewStep::StockPreviewStep(StockTakingData data, QWidget* parent) : QWidget(parent), data_(std::move(data)) {
    setObjectName(QStringLiteral("stockPreviewStep"));
    auto& c = ProviderContainer::current();
    // These come from the current provider container, the same holders the create button reads
    // when it builds its request.
    assign_ = c.read(assignFieldsProvider);
    preview_ = c.read(previewStockProvider);

    body_ = new QStackedWidget(this);
    auto* noItems = new QLabel(QStringLiteral("No items to preview."), body_);
    noItems->setObjectName(QStringLiteral("noPreviewItems"));
    noItems->setAlignment(Qt::AlignCenter);
    noItems->setFont(wizardStyle::font(14));

    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("stockPreviewContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(style::w(16), style::h(16), style::w(16), 0);
    column->setSpacing(style::h(12));
    cardSlot_ = new QVBoxLayout();
    cardSlot_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(cardSlot_);
    auto* heading = new QLabel(QStringLiteral("Select data fields to show in stock attributes"), content);
    heading->setObjectName(QStringLiteral("attributesHeading"));
    heading->setWordWrap(true);
    heading->setFont(wizardStyle::font(14, QFont::Bold));
    column->addWidget(heading);

    // The two lists and the hint scroll beneath the card and the heading.
    auto* lists = new QWidget();
    lists->setObjectName(QStringLiteral("attributeLists"));
    auto* listColumn = new QVBoxLayout(lists);
    listColumn->setContentsMargins(0, 0, 0, style::h(16));
    listColumn->setSpacing(style::h(4));
    // The first argument true marks the visible list, the only one given a reorder callback. from
    // and to are positions in the names it lists, which may be fewer than the holder's, so those
    // names are passed along.
    visible_ = new AttributeList(
        true, [this](const QString& name) { preview_->toggleAttribute(name); },
        [this](int from, int to) { preview_->reorderVisibleSubset(visible_->names(), from, to); }, lists);
    unselected_ = new AttributeList(
        false, [this](const QString& name) { preview_->toggleAttribute(name); }, {}, lists);
    auto* divider = new QFrame(lists);
    divider->setObjectName(QStringLiteral("attributesDivider"));
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(style::kBorder.name()));
    hint_ = new QLabel(QStringLiteral("Step 1 မှာ ပြသလိုတဲ့ column တွေကို ရွေးချယ်ပေးပါ။"), lists);
    hint_->setObjectName(QStringLiteral("noAttributesHint"));
    hint_->setWordWrap(true);
    hint_->setFont(wizardStyle::font(13));
    QPalette grey = hint_->palette();
    grey.setColor(QPalette::WindowText, style::kGreyText);
    hint_->setPalette(grey);
    listColumn->addWidget(visible_);
    listColumn->addWidget(divider);
    listColumn->addWidget(unselected_);
    listColumn->addWidget(hint_);
    listColumn->addStretch(1);
    auto* scroll = new QScrollArea(content);
    scroll->setObjectName(QStringLiteral("attributeScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(lists);
    scroll->viewport()->setAutoFillBackground(false);
    lists->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    // render selects pages by these indexes: 0 for no items, 1 for the content.
    body_->addWidget(noItems);
    body_->addWidget(new MaxWidthBox(content, wizardStyle::kStepWidths));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(body_);

    // A change in either holder redraws; the costly card rebuild is guarded by its key inside
    // render.
    bindState<AssignFieldsNotifier>(this, assign_, [this](const AssignFieldsState&) { render(); });
    bindState<PreviewStockNotifier>(this, preview_, [this](const PreviewStockState&) { render(); });
}

void StockPreviewStep::render() {
    // With no sample rows there is nothing to build a card from, so only the label page shows;
    // front() below relies on this early return.
    if (data_.sampleRows.empty()) {
        body_->setCurrentIndex(0);
        return;
    }
    body_->setCurrentIndex(1);
    const AssignFieldsState& assign = assign_->state();
    const PreviewStockState& preview = preview_->state();
    // Both lists pass through listedAttributes with the assign state, so they show only the names
    // that filter keeps.
    const QStringList shown = wizard::listedAttributes(preview.visibleAttributes, assign);
    const QStringList unselected = wizard::listedAttributes(preview.unselectedAttributes, assign);
    visible_->setNames(shown);
    unselected_->setNames(unselected);
    // The hint shows only when both lists are empty.
    hint_->setVisible(shown.isEmpty() && unselected.isEmpty());

    // The card is made anew only when what it shows changed.
    const stock_list::StockItem stock = wizard::previewStock(data_.sampleRows.front(), assign, shown);
    const auto headers = wizard::previewHeaders(assign);
    const bool hideSoldout = assign.chosen(MappingKeys::kSoldoutStatus).has_value();
    // The key joins the card's JSON, the CSV column names joined with the control character
    // U+001F, and "1" or "0" for hideSoldout.
    const QString key = QString::fromStdString(stock.toJson().dump()) + assign.csvColumns.join(QChar(0x1F)) +
                        (hideSoldout ? QStringLiteral("1") : QStringLiteral("0"));
    // The first render always builds, because card_ is still null; later renders with an equal key
    // keep the existing card.
    if (card_ && key == cardKey_) return;
    cardKey_ = key;
    // Deleting the old card also removes it from cardSlot_, so the slot holds exactly one card; on
    // the first pass card_ is null and the delete does nothing.
    delete card_;
    card_ =
        new stock_list::StockManagementCard(stock, headers, {}, data_.stockTakingId.value_or(0), {}, hideSoldout, true);
    card_->setObjectName(QStringLiteral("previewCard"));
    cardSlot_->addWidget(card_);
}

}  // namespace stocura::stock_taking
