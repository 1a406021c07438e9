/*
 * Draws the tag list by hand. TagListView stacks a divider, the header row and a second divider
 * above a TagRowsView, which has no item widgets. Its scroll range is the row count times a fixed
 * row height, and each paint works out the first and last rows the scroll offset exposes and draws
 * only those. Insert, remove and reset signals from the model recompute the range and repaint;
 * data changes only repaint.
 */
#include "features/audit/ui/widgets/scan/tag_list_view.h"

#include <QAbstractItemModel>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/plain_text.h"
#include "features/audit/ui/widgets/scan/tag_list_model.h"

namespace stocura {

using namespace scale_literals;

namespace {

const QColor& kHeaderText = AppColors::textMuted;
const QColor& kDivider = AppColors::track;
const QColor& kRowText = AppColors::textDark;
// Design lengths of the list.
constexpr double kRowHeight = 44;
constexpr double kNumberColumn = 48;

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    // Without auto fill the palette's Window colour would not be painted and the 1 px line would
    // not show.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, kDivider);
    line->setPalette(palette);
    return line;
}

QLabel* headerLabel(const QString& text, QWidget* parent) {
    auto* label = plainLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(int(12_sp));
    font.setWeight(QFont::Medium);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kHeaderText);
    label->setPalette(palette);
    return label;
}

}  // namespace

TagRowsView::TagRowsView(QAbstractItemModel* model, QWidget* parent) : QAbstractScrollArea(parent), model_(model) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
    const auto changed = [this] {
        updateScrollRange();
        viewport()->update();
    };
    connect(model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(model, &QAbstractItemModel::modelReset, this, changed);
    connect(model, &QAbstractItemModel::dataChanged, this, [this] { viewport()->update(); });
    updateScrollRange();
}

// Never below 1, so the divisions in the visible-row methods cannot divide by zero.
int TagRowsView::rowHeight() const { return std::max(1, int(ResponsiveNum::h(kRowHeight))); }

void TagRowsView::updateScrollRange() {
    const int rows = model_ ? model_->rowCount() : 0;
    // Computed in 64 bits before clamping to int. E.g. 100 rows of 44 px in a 300 px viewport give
    // a range of 0 to 4100; rows that all fit give 0.
    const qint64 total = qint64(rows) * rowHeight();
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setSingleStep(rowHeight());
    bar->setRange(0, int(std::clamp<qint64>(total - viewport()->height(), 0, INT_MAX)));
}

int TagRowsView::firstVisibleRow() const {
    const int rows = model_ ? model_->rowCount() : 0;
    if (rows == 0) return -1;
    // Scroll value 100 with 44 px rows gives row 2; min keeps it inside the model.
    return std::min(rows - 1, verticalScrollBar()->value() / rowHeight());
}

int TagRowsView::lastVisibleRow() const {
    const int rows = model_ ? model_->rowCount() : 0;
    if (rows == 0) return -1;
    // The -1 stops a row that only touches the bottom edge from counting: value 0, height 88 and
    // rows of 44 give 87/44 = 1, so rows 0 and 1.
    return std::min(rows - 1, (verticalScrollBar()->value() + viewport()->height() - 1) / rowHeight());
}

void TagRowsView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void TagRowsView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const int first = firstVisibleRow();
    if (first < 0) return;
    const int last = lastVisibleRow();
    const int height = rowHeight();
    const int offset = verticalScrollBar()->value();
    const int inset = int(16_w);
    QFont font = this->font();
    font.setPixelSize(int(14_sp));
    painter.setFont(font);
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model_->index(row, 0);
        // Rows sit at their absolute y minus the scroll offset, so the first one may start partly
        // above the viewport.
        const QRect box(inset, row * height - offset, viewport()->width() - 2 * inset, height);
        painter.setPen(kRowText);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                         model_->data(index, TagListModel::IndexRole).toString());
        const QString code = model_->data(index, Qt::DisplayRole).toString();
        // The code box begins after the number column, so the code, elided in the middle, stays
        // clear of the number.
        const QRect codeBox = box.adjusted(int(ResponsiveNum::w(kNumberColumn)), 0, 0, 0);
        painter.drawText(codeBox, Qt::AlignRight | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(code, Qt::ElideMiddle, codeBox.width()));
        painter.setPen(kDivider);
        // The divider is drawn on the row's own last pixel line.
        painter.drawLine(box.left(), box.bottom(), box.right(), box.bottom());
    }
}

TagListView::TagListView(QAbstractItemModel* model, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TagListView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(divider(this));
    auto* header = new QWidget(this);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(int(16_w), int(8_h), int(16_w), int(8_h));
    headerRow->addWidget(headerLabel(QStringLiteral("ITEM"), header));
    // The stretch pushes the two captions to the edges, over the number and the code.
    headerRow->addStretch(1);
    headerRow->addWidget(headerLabel(QStringLiteral("EPC CODE"), header));
    layout->addWidget(header);
    layout->addWidget(divider(this));
    rows_ = new TagRowsView(model, this);
    rows_->setObjectName(QStringLiteral("TagRows"));
    layout->addWidget(rows_, 1);
}

}  // namespace stocura
