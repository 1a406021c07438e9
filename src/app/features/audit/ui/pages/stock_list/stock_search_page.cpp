/*
 * A search page for one stock taking: a debounced text field feeds a search notifier, results show
 * as lazily built stock cards, and a stacked body switches between a message, a spinner and the
 * results list. Typing arms a timer through onSearchChanged, while submit, clear and Cancel cancel
 * it. Each notifier state change, and each of those actions, calls render, which drops the
 * previous transient widget and picks what the body shows. Card expansion is stored in the model
 * by row key, so cards that are built again keep it.
 */
#include "features/audit/ui/pages/stock_list/stock_search_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/routes/navigator.h"
#include "core/utils/content_width.h"
#include "core/widget/asset_icon.h"
#include "core/widget/plain_text.h"
#include "core/widget/post_frame_callback.h"
#include "core/widget/spinner.h"
#include "features/audit/provider/stock_list/stock_list_providers.h"
#include "core/widget/lazy_rows_view.h"
#include "features/audit/ui/widgets/stock_list/search_field.h"
#include "features/audit/ui/widgets/stock_list/stock_card.h"
#include "features/audit/ui/widgets/stock_list/stock_list_style.h"
#include "features/audit/ui/widgets/stock_list/stock_management_card.h"
#include "features/audit/ui/widgets/stock_list/stock_rows_model.h"
#include "state/bind.h"

namespace stocura::stock_list {

StockSearchPage::StockSearchPage(int stockTakingId, QString initialQuery, QWidget* parent)
    : QWidget(parent), stockTakingId_(stockTakingId) {
    setObjectName(QStringLiteral("stockSearchPage"));
    setProperty("pageName", QStringLiteral("StockSearchPage"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xFFF6F7F9));
    setPalette(p);
    // The notifier is read by stock taking id before any lambda or bindState below uses search_.
    search_ = ProviderContainer::current().read(stockSearchProvider(stockTakingId));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* barBox = new QWidget(this);
    barBox->setAutoFillBackground(true);
    QPalette white = barBox->palette();
    white.setColor(QPalette::Window, Qt::white);
    barBox->setPalette(white);
    auto* bar = new QHBoxLayout(barBox);
    bar->setContentsMargins(style::w(12), style::h(10), style::w(8), style::h(10));
    auto* field = new SearchField(QString(), barBox);
    field_ = field->lineEdit();
    field_->setObjectName(QStringLiteral("stockSearchField"));
    field_->setText(initialQuery);
    clear_ = field->clearButton();
    // Only the initial state is set here; render keeps the clear button's visibility in step with
    // the field text from then on.
    clear_->setVisible(!initialQuery.isEmpty());
    bar->addWidget(field, 1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), barBox);
    cancel->setObjectName(QStringLiteral("stockSearchCancel"));
    cancel->setFlat(true);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setFont(style::font(15));
    cancel->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; padding: 4px 8px; }").arg(style::kBlue.name()));
    connect(cancel, &QPushButton::clicked, this, [this] {
        // The pending timer callback captures this, so it is cancelled before the route goes; the
        // destructor cancels it too.
        debounce_.cancel();
        if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
    });
    cancel_ = cancel;
    bar->addWidget(cancel);
    column->addWidget(barBox);

    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("stockSearchBody"));
    auto* stack = new QStackedLayout(body_);
    model_ = new StockRowsModel(this);
    view_ = new LazyRowsView(
        model_,
        [this](int row) {
            // Cards are built on demand per row, and their expanded flag is restored from the
            // model.
            auto* card = new StockCard(model_->stockAt(row), model_->headers(), stockTakingId_);
            const void* key = model_->rowKey(row);
            card->card()->setExpanded(model_->isExpanded(row));
            // The row key is captured rather than the row index because setRows can shift rows.
            // The loop finds the key's current index, and if the key is gone nothing is stored. In
            // both cases the card is remeasured, since its height changed.
            connect(card->card(), &StockManagementCard::expandedChanged, this, [this, card, key](bool expanded) {
                for (int r = 0; r < model_->rowCount(); ++r)
                    if (model_->rowKey(r) == key) {
                        model_->setExpanded(r, expanded);
                        break;
                    }
                view_->remeasure(card);
            });
            return card;
        },
        [this](int row) { return model_->rowKey(row); }, body_);
    view_->setObjectName(QStringLiteral("stockSearchResults"));
    // Height used before a card is measured: 72 for the card plus 12 of padding on each side,
    // scaled.
    view_->setEstimatedRowHeight(style::h(72) + 2 * style::w(12));
    view_->setRowSpacing(style::h(8));
    view_->setVerticalPadding(style::h(8), style::h(16));
    // Reaching the end of the list asks the notifier for the next page without waiting for it.
    connect(view_, &LazyRowsView::scrolledNearEnd, this,
            [this] { runDetached(search_->loadNext(), QStringLiteral("stock search: next page")); });
    stack->addWidget(view_);
    column->addWidget(body_, 1);

    // textEdited fires only on user edits, so setText in the constructor and clear in clearSearch
    // schedule no search.
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& text) { onSearchChanged(text); });
    connect(field_, &QLineEdit::returnPressed, this, [this] { performSearch(); });
    connect(clear_, &QAbstractButton::clicked, this, [this] { clearSearch(); });
    bindState<StockSearchNotifier>(this, search_, [this](const StockSearchState&) { render(); });
}

StockSearchPage::~StockSearchPage() { debounce_.cancel(); }

void StockSearchPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The side insets follow the width the page has when shown.
    const int inset = qRound(horizontalInset(width(), style::w(12)));
    view_->setSideInsets(inset, inset);
    // Focus is taken on the first show only. It is deferred by a frame so the field exists on
    // screen when it gets focus.
    if (focused_) return;
    focused_ = true;
    addPostFrameCallback(this, [this] { field_->setFocus(); });
}

void StockSearchPage::onSearchChanged(const QString& text) {
    auto scheduler = ProviderContainer::current().read(schedulerProvider);
    // Each edit stores a new timer in debounce_. The callback keeps the text as it was at that
    // edit, so after 500 ms of no edits it searches that text. Text that trims to blank clears the
    // notifier instead of searching.
    debounce_ = scheduler->after(kDebounce, [this, text] {
        const QString trimmed = text.trimmed();
        if (trimmed.isEmpty()) {
            searched_ = false;
            search_->clear();
            render();
            return;
        }
        searched_ = true;
        render();
        runDetached(search_->search(trimmed), QStringLiteral("stock search: typed"));
    });
    // Render at once, without waiting for the timer, so the clear button and the blank-field
    // prompt react to each keystroke.
    render();
}

void StockSearchPage::performSearch() {
    const QString trimmed = field_->text().trimmed();
    // A blank submit returns before touching the timer or the notifier.
    if (trimmed.isEmpty()) return;
    debounce_.cancel();
    searched_ = true;
    runDetached(search_->search(trimmed), QStringLiteral("stock search: submitted"));
    render();
}

void StockSearchPage::clearSearch() {
    debounce_.cancel();
    field_->clear();
    search_->clear();
    field_->clearFocus();
    searched_ = false;
    render();
}

// The box is created without a parent and is reparented when added to the stack. It is kept in
// message_ so that the next render removes it.
void StockSearchPage::showMessage(const QString& icon, const QString& title, const QString& text) {
    auto* box = new QWidget();
    box->setObjectName(QStringLiteral("searchMessageBox"));
    auto* column = new QVBoxLayout(box);
    column->setAlignment(Qt::AlignCenter);
    column->setSpacing(style::h(8));
    column->addWidget(assetIconLabel(icon, QSize(style::r(64), style::r(64)), style::kGreyText, box), 0,
                      Qt::AlignHCenter);
    if (!title.isEmpty()) {
        auto* heading = plainLabel(title, box);
        heading->setObjectName(QStringLiteral("searchMessageTitle"));
        heading->setFont(style::font(17, QFont::DemiBold));
        heading->setAlignment(Qt::AlignCenter);
        column->addWidget(heading);
    }
    auto* label = new QLabel(text, box);
    label->setObjectName(QStringLiteral("searchMessage"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(style::font(15));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(style::kGreyText.name()));
    column->addWidget(label);
    // body_'s layout is the QStackedLayout made in the constructor.
    auto* stack = static_cast<QStackedLayout*>(body_->layout());
    stack->addWidget(box);
    stack->setCurrentWidget(box);
    message_ = box;
}

// The choice follows a fixed order. A blank query shows the prompt. Loading with no items shows a
// spinner. A finished search with no items shows "No results found". Anything else shows the list,
// with a footer spinner while more pages exist. For example, "abc" loading with 5 items already
// shown falls through to the list.
void StockSearchPage::render() {
    clear_->setVisible(!field_->text().isEmpty());
    const StockSearchState& s = search_->state();
    // The model is refreshed on every render, even when a message covers the list.
    model_->setRows(s.items, s.headers);
    auto* stack = static_cast<QStackedLayout*>(body_->layout());
    if (message_) {
        stack->removeWidget(message_);
        // The previous message or spinner box is always removed first, so at most one of them
        // exists.
        message_->deleteLater();
        message_ = nullptr;
    }
    const QString q = field_->text().trimmed();
    if (q.isEmpty()) {
        showMessage(QStringLiteral("assets/svgs/search.svg"), QString(),
                    QStringLiteral("Enter a keyword to search stocks"));
        return;
    }
    if (s.loading && s.items.empty()) {
        auto* box = new QWidget();
        box->setObjectName(QStringLiteral("searchSpinner"));
        auto* l = new QVBoxLayout(box);
        auto* spinner = new Spinner(style::kBlue, 3.0, box);
        spinner->setFixedSize(style::r(36), style::r(36));
        l->addWidget(spinner, 0, Qt::AlignCenter);
        stack->addWidget(box);
        stack->setCurrentWidget(box);
        message_ = box;
        return;
    }
    // searched_ is false while typed text waits for its timer. An empty result then shows the
    // empty list rather than "No results found".
    if (!s.loading && s.items.empty() && searched_) {
        showMessage(QStringLiteral("assets/svgs/search_off.svg"), QStringLiteral("No results found"),
                    QStringLiteral("No stocks match \"") + q + QStringLiteral("\""));
        return;
    }
    const bool spinnerRow = s.hasNext && !s.items.empty();
    // The footer is replaced only when whether it should exist differs from whether it does. This
    // avoids a new spinner row on every render.
    if (spinnerRow != (view_->footer() != nullptr)) {
        if (spinnerRow) {
            auto* row = new QWidget();
            auto* layout = new QHBoxLayout(row);
            auto* spinner = new Spinner(style::kBlue, 3.0, row);
            spinner->setFixedSize(style::r(28), style::r(28));
            layout->addWidget(spinner, 0, Qt::AlignCenter);
            view_->setFooter(row);
        } else {
            view_->setFooter(nullptr);
        }
    }
    stack->setCurrentWidget(view_);
}

}  // namespace stocura::stock_list
