// The results page's summary row: one card per count, scrolling sideways
// when the window is narrow.
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "core/utils/responsive_scale.h"
#include "features/audit/ui/pages/results/match_item_page.h"
#include "features/audit/ui/pages/results/match_item_parts.h"
#include "features/audit/ui/widgets/results/result_card_rules.h"
#include "features/audit/ui/widgets/results/summary_card.h"

namespace stocura::results {

using namespace scale_literals;
using namespace match_item_parts;
namespace colors = card_rules::StatusColors;

namespace {

// The wheel over the row scrolls it sideways (the row has no vertical
// extent, and a mouse's wheel is what a desktop user turns).
class SidewaysWheel : public QObject {
public:
    explicit SidewaysWheel(QScrollArea* area) : QObject(area), bar_(area->horizontalScrollBar()) {
        area->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Wheel || bar_->maximum() == 0) return false;
        const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
        const int steps = qAbs(delta.x()) > qAbs(delta.y()) ? delta.x() : delta.y();
        bar_->setValue(bar_->value() - steps * bar_->singleStep() / 40);
        return true;
    }

private:
    QScrollBar* bar_;
};

}  // namespace

QWidget* MatchItemPage::buildSummaryRow() {
    summaryScroll_ = new QScrollArea();
    summaryScroll_->setObjectName(QStringLiteral("SummaryRow"));
    summaryScroll_->setFrameShape(QFrame::NoFrame);
    summaryScroll_->setWidgetResizable(true);
    summaryScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    summaryScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    summaryRow_ = new QWidget();
    new QHBoxLayout(summaryRow_);
    summaryScroll_->setWidget(summaryRow_);
    new SidewaysWheel(summaryScroll_);
    return summaryScroll_;
}

void MatchItemPage::renderSummaries() {
    const auto& data = statusSummary_->state().data;
    const ScanStatusSummaryData counts = data.value_or(ScanStatusSummaryData{});
    const QString key = QStringLiteral("%1/%2/%3/%4/%5")
                            .arg(counts.expected)
                            .arg(counts.matched)
                            .arg(counts.missing)
                            .arg(counts.exceeded)
                            .arg(counts.unknown);
    if (key == summaryKey_) return;
    summaryKey_ = key;
    auto* row = static_cast<QHBoxLayout*>(summaryRow_->layout());
    clearLayout(row);
    struct Entry {
        const char* label;
        std::int64_t count;
        QColor color;
        const char* sheetTitle;
        std::optional<ItemStatus> status;
        const char* name;
    };
    const Entry entries[] = {
        {"Expected", counts.expected, QColor(QRgb(0xFF000000)), nullptr, std::nullopt, "ExpectedSummaryCard"},
        {"Match", counts.matched, colors::matched, "Match items", ItemStatus::match, "MatchSummaryCard"},
        {"Missing", counts.missing, colors::missing, "Missing items", ItemStatus::missing, "MissingSummaryCard"},
        {"Exceed", counts.exceeded, colors::exceeded, "Exceed items", ItemStatus::exceed, "ExceedSummaryCard"},
        {"Unknown", counts.unknown, colors::unknown, "Unknown items", std::nullopt, "UnknownSummaryCard"},
    };
    row->addStretch(1);
    for (const Entry& e : entries) {
        std::function<void()> onTap;
        if (e.sheetTitle && e.count > 0) {
            const QString title = QString::fromLatin1(e.sheetTitle);
            const std::optional<ItemStatus> status = e.status;
            onTap = [this, title, status] { showFilteredItemsSheet(title, status); };
        }
        auto* card = new SummaryCard(e.count, QString::fromLatin1(e.label), e.color, onTap, summaryRow_);
        card->setObjectName(QString::fromLatin1(e.name));
        row->addWidget(card);
        row->addSpacing(qRound(8_w));
        row->addStretch(1);
    }
    fitSummaryRow();
}

QSize MatchItemPage::summaryCardsSize() const {
    // Measured each time, not kept: the cards grow and shrink with the
    // window's size scaling. New children of a shown row are not shown yet,
    // so the row's own size hint would leave them out.
    int cardHeight = 0;
    int rowWidth = 0;
    for (const SummaryCard* card : summaryRow_->findChildren<SummaryCard*>(Qt::FindDirectChildrenOnly)) {
        cardHeight = std::max(cardHeight, card->sizeHint().height());
        rowWidth += card->sizeHint().width() + qRound(8_w);
    }
    return {rowWidth, cardHeight};
}

void MatchItemPage::fitSummaryRow() {
    if (!summaryScroll_) return;
    const QSize cards = summaryCardsSize();
    if (cards.isEmpty()) return;
    // The row is as high as its cards, plus the scroll bar below them while
    // they do not fit the width: the bar never lies over the cards.
    const QMargins m = summaryRow_->layout()->contentsMargins();
    const bool overflows = cards.width() + m.left() + m.right() > width();
    const int bar = overflows ? summaryScroll_->horizontalScrollBar()->sizeHint().height() : 0;
    summaryScroll_->setFixedHeight(cards.height() + m.top() + m.bottom() + bar);
}

}  // namespace stocura::results
