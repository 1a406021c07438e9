/*
 * Builds the shared body of a result sheet and drives it from a holder's state. The constructor
 * stacks three pages in a fixed order (spinner, message, card list), and render picks one by index
 * from what the subclass's bodyFor returns. start binds render to the holder and, after the first
 * frame, runs the subclass's firstLoad. The scroll helper calls the subclass's checkPaging, and
 * the list builds each card through makeCard with the subclass's badge, fallback status and
 * margin.
 */
#include "features/audit/ui/widgets/results/paged_result_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QStackedWidget>

#include "async/detached.h"
#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/draggable_sheet.h"
#include "core/widget/platform_modal_bottom_sheet.h"
#include "core/widget/post_frame_callback.h"
#include "core/widget/spinner.h"
#include "features/audit/provider/results/scan_result_providers.h"
#include "features/audit/ui/widgets/results/expand_arrow.h"
#include "features/audit/ui/widgets/results/expandable_stock_card.h"
#include "features/audit/ui/widgets/results/result_sheet_frame.h"
#include "features/audit/ui/widgets/results/scroll_paging.h"
#include "features/audit/ui/widgets/results/status_badge_widget.h"
#include "features/audit/ui/widgets/results/stock_card_list.h"
#include "state/bind.h"

namespace stocura::results {

using namespace scale_literals;

namespace {

QWidget* centredSpinner(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    auto* spinner = new Spinner(AppColors::primary, 3.0, box);
    spinner->setObjectName(QStringLiteral("SheetSpinner"));
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    return box;
}
}  // namespace

PagedResultSheet::PagedResultSheet(const QString& title, std::int64_t scanId, QWidget* parent)
    : QWidget(parent), scanId_(scanId), holder_(read(filteredScanDetailsProvider)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    frame_ = new ResultSheetFrame(title, this);
    layout->addWidget(frame_);
    // The page order here is what render's indices 0, 1 and 2 rely on.
    stack_ = new QStackedWidget();
    stack_->addWidget(centredSpinner(stack_));
    message_ = static_cast<QLabel*>(sheetMessage(QString(), kSheetPlainText, stack_));
    stack_->addWidget(message_);
    // Both callbacks capture this and call virtual members, so they must not run before the
    // subclass constructor finishes.
    list_ = new StockCardList([this](const StockItem& item, bool expanded) { return makeCard(item, expanded); });
    stack_->addWidget(list_);
    frame_->setBody(stack_);
    paging_ = new ScrollPaging(list_, [this] { checkPaging(); });
}

PagedResultSheet::~PagedResultSheet() = default;

void PagedResultSheet::start() {
    // The binding lives here rather than in the constructor because render calls the virtual
    // bodyFor, which does not reach the subclass's override while the base is still being
    // constructed.
    bindState<ScanDetailsNotifier>(this, holder_, [this](const ScanDetailsState& s) { render(s); });
    // The guard drops the first load if the sheet is destroyed before the frame callback runs. The
    // flag is set before firstLoad so that the states it causes are judged by bodyFor.
    QPointer<PagedResultSheet> self(this);
    addPostFrameCallback(this, [self] {
        if (!self) return;
        self->firstLoadStarted_ = true;
        runDetached(self->firstLoad(), QStringLiteral("result sheet: first page"));
    });
}

int PagedResultSheet::scrollOffset() const { return list_->verticalScrollBar()->value(); }
int PagedResultSheet::maxScrollExtent() const { return list_->verticalScrollBar()->maximum(); }

void PagedResultSheet::render(const ScanDetailsState& state) {
    body_ = firstLoadStarted_ ? bodyFor(state) : Body::spinner;
    switch (body_) {
    case Body::spinner:
        stack_->setCurrentIndex(0);
        break;
    case Body::error:
    case Body::empty: {
        const bool error = body_ == Body::error;
        // An error body reads "Error: " plus the state's error text, or just "Error: " when the
        // state has none.
        message_->setText(error ? QStringLiteral("Error: ") + state.error.value_or(QString())
                                : QStringLiteral("No items found"));
        QPalette pal = message_->palette();
        pal.setColor(QPalette::WindowText, error ? kSheetErrorText : kSheetPlainText);
        message_->setPalette(pal);
        stack_->setCurrentIndex(1);
        break;
    }
    case Body::list: {
        stack_->setCurrentIndex(2);
        // sync returns how many cards it added, and only a positive count is reported to the
        // paging helper as grown content.
        const int added = list_->sync(state.allItems);
        list_->setLoadingMore(state.isLoadingMore);
        if (added > 0) paging_->contentGrew();
        break;
    }
    }
}

ExpandableStockCard* PagedResultSheet::makeCard(const StockItem& item, bool expanded) {
    const std::int64_t id = item.id;
    ExpandableStockCard::Options options;
    options.expanded = expanded;
    options.fallbackStatus = fallbackStatus(item);
    options.verticalMargin = cardVerticalMargin();
    // The trailing column: the sheet's badge, then the arrow the sheet turns.
    auto* trailing = new QWidget();
    auto* column = new QVBoxLayout(trailing);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(4_h));
    const BadgeText badge = trailingBadge(item);
    if (badge.shown)
        column->addWidget(new StatusBadgeWidget(badge.status, badge.fallback, trailing), 0, Qt::AlignHCenter);
    auto* arrow = new ExpandArrow(expanded, trailing);
    column->addWidget(arrow, 0, Qt::AlignHCenter);
    options.trailing = trailing;
    // The field titles are taken from the holder's state at the moment the card is built.
    return new ExpandableStockCard(
        item, holder_->state().fieldTitles,
        [this, id, arrow = QPointer<ExpandArrow>(arrow)](bool open) {
            // Records the card's open state by item id, which isMarkedExpanded reads, and turns
            // the arrow; the QPointer skips an arrow that has already been deleted.
            expanded_.insert(id, open);
            if (arrow) arrow->setPointsUp(open);
        },
        options);
}

void showResultSheet(const QWidget* context, QWidget* sheet) {
    ModalSheetOptions options;
    options.isScrollControlled = true;
    showPlatformModalBottomSheet(
        context,
        [sheet] {
            return new DraggableSheet(sheet, DraggableSheet::Options{0.95, 0.25, 0.95});
        },
        options);
}

}  // namespace stocura::results
