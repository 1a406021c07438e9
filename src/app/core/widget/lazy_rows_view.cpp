/*
 * Turns a model's rows into child widgets of the viewport, building only the rows in view.
 * heights_ holds one height per model row, the estimate until a built widget is measured.
 * ensureOffsets turns those heights into running tops, and relayout picks the rows that fall in
 * view, builds the missing ones through the factory and places them all. Built widgets are keyed
 * by the pointer the key function returns, so a row whose number shifts keeps its widget. Model
 * signals, scrolling, resizes and layout requests all end in relayout, which laying_ keeps from
 * running inside itself.
 */
#include "core/widget/lazy_rows_view.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>

#include "core/widget/responsive_scale_view.h"

namespace stocura {

namespace {
// Pixels before the scroll maximum at which scrolledNearEnd fires: with a maximum of 1000, every
// value from 800 up emits it.
constexpr int kNearEndDistance = 200;
}  // namespace

LazyRowsView::LazyRowsView(QAbstractItemModel* model, RowFactory factory, RowKey key, QWidget* parent)
    : QAbstractScrollArea(parent), model_(model), factory_(std::move(factory)), key_(std::move(key)) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(24);
    viewport()->setAutoFillBackground(false);
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        // Inserting at `first` keeps heights_ indexed like the model: rows 3..4 inserted among 10
        // give 12 heights, with indices 3 and 4 at the estimate.
        heights_.insert(heights_.begin() + first, static_cast<std::size_t>(last - first + 1), estimate_);
        offsetsDirty_ = true;
        relayout();
    });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        // The same inclusive range is erased, so later heights move down with their rows.
        heights_.erase(heights_.begin() + first, heights_.begin() + last + 1);
        offsetsDirty_ = true;
        relayout();
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        // After a reset the old keys and rows no longer apply: every widget goes, every height
        // returns to the estimate and the view goes back to the top.
        dropAllWidgets();
        rebuildHeights();
        verticalScrollBar()->setValue(0);
        relayout();
    });
    connect(model_, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
        // Changed rows are built again (their records changed).
        for (auto it = built_.begin(); it != built_.end();) {
            // Entries are matched by their recorded row number in the inclusive range, whatever
            // the columns; relayout builds them again if they are still in view.
            if (it->row >= from.row() && it->row <= to.row()) {
                if (it->widget) {
                    it->widget->hide();
                    it->widget->deleteLater();
                }
                it = built_.erase(it);
            } else {
                ++it;
            }
        }
        relayout();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Fires on every value change within the band, not once; a maximum of 0, when the content
        // fits the view, never fires.
        if (value >= verticalScrollBar()->maximum() - kNearEndDistance && verticalScrollBar()->maximum() > 0)
            emit scrolledNearEnd();
    });
    // Rows turned design units into pixels when they were built: at new
    // factors every row is built again, so no row keeps another scale.
    onScaleFactorsChanged(this, [this] {
        dropAllWidgets();
        // Heights measured at the old factors would place rows built at the new ones wrongly, so
        // they return to the estimate too.
        for (auto& h : heights_) h = estimate_;
        offsetsDirty_ = true;
        relayout();
    });
    // Sizes heights_ to the model's current rows before any signal arrives.
    rebuildHeights();
}

void LazyRowsView::setEstimatedRowHeight(int height) {
    // Every height, measured ones included, goes back to the new estimate.
    estimate_ = height;
    rebuildHeights();
    relayout();
}

void LazyRowsView::setRowSpacing(int spacing) {
    spacing_ = spacing;
    offsetsDirty_ = true;
    relayout();
}

void LazyRowsView::setSideInsets(int left, int right) {
    // Equal insets return early, which spares measuring every built row again.
    if (left == left_ && right == right_) return;
    left_ = left;
    right_ = right;
    // Widths changed: every built row is measured again.
    measureBuiltRows();
    offsetsDirty_ = true;
    relayout();
}

void LazyRowsView::setVerticalPadding(int top, int bottom) {
    top_ = top;
    bottom_ = bottom;
    // Offsets are counted from the first row, so padding changes only rowTop and the content
    // height, not offsets_.
    relayout();
}

void LazyRowsView::setHeader(QWidget* header) { replaceEdge(header_, header); }

void LazyRowsView::setFooter(QWidget* footer) { replaceEdge(footer_, footer); }

void LazyRowsView::replaceEdge(QWidget*& slot, QWidget* next) {
    // Setting the same widget again does nothing, so it is neither deleted nor parented again; any
    // other previous widget is hidden and deleted later.
    if (slot == next) return;
    if (slot) {
        slot->hide();
        slot->deleteLater();
    }
    slot = next;
    if (slot) {
        slot->setParent(viewport());
        slot->show();
    }
    relayout();
}

int LazyRowsView::rowCount() const { return model_->rowCount(); }

void LazyRowsView::rebuildHeights() {
    heights_.assign(static_cast<std::size_t>(model_->rowCount()), estimate_);
    offsetsDirty_ = true;
}

void LazyRowsView::dropAllWidgets() {
    for (auto& b : built_)
        if (b.widget) {
            b.widget->hide();
            // Hidden at once and deleted when control returns to the event loop.
            b.widget->deleteLater();
        }
    built_.clear();
}

void LazyRowsView::ensureOffsets() {
    if (!offsetsDirty_) return;
    // offsets_ has one entry more than there are rows, and that last entry is the rows' total
    // height without a trailing spacing. Heights 50 and 60 with spacing 8 give 0, 58 and 118.
    offsets_.resize(heights_.size() + 1);
    int y = 0;
    for (std::size_t i = 0; i < heights_.size(); ++i) {
        offsets_[i] = y;
        y += heights_[i] + spacing_;
    }
    offsets_[heights_.size()] = heights_.empty() ? 0 : y - spacing_;
    offsetsDirty_ = false;
}

// Clamped at 0, so insets wider than the viewport give zero width, not a negative one.
int LazyRowsView::rowWidth() const { return std::max(0, viewport()->width() - left_ - right_); }

int LazyRowsView::measure(QWidget* widget) const {
    const int width = rowWidth();
    // heightForWidth is preferred so wrapped content measures at the row's real width; a
    // non-positive answer falls back to sizeHint.
    if (widget->hasHeightForWidth()) {
        const int h = widget->heightForWidth(width);
        if (h > 0) return h;
    }
    return widget->sizeHint().height();
}

int LazyRowsView::contentHeight() {
    ensureOffsets();
    int total = top_ + bottom_ + offsets_.back();
    // The spacing between the header or footer and the rows is counted only when there are rows:
    // top 10, bottom 10, rows 118, header 40 and spacing 8 give 186.
    if (header_) total += header_->sizeHint().height() + (heights_.empty() ? 0 : spacing_);
    if (footer_) total += footer_->sizeHint().height() + (heights_.empty() ? 0 : spacing_);
    return total;
}

int LazyRowsView::rowTop(int row) {
    ensureOffsets();
    int y = top_;
    if (header_) y += header_->sizeHint().height() + spacing_;
    // row must lie within heights_. With top 10, a header of 40, spacing 8 and offset 58, row 1
    // starts at 116.
    return y + offsets_[static_cast<std::size_t>(row)];
}

void LazyRowsView::remeasure(QWidget* rowWidget) {
    // The row's own layouts take the change on a later turn of the loop (each
    // level asks the one above it in turn): measured now, the row would keep
    // the size it had. The viewport's layout request comes after them.
    if (rowWidget) QCoreApplication::postEvent(viewport(), new QEvent(QEvent::LayoutRequest));
}

void LazyRowsView::measureBuiltRows() {
    for (const auto& b : built_) {
        if (!b.widget) continue;
        const int h = measure(b.widget);
        // b.row indexes heights_, so it must be current. Only a height that differs marks the
        // offsets dirty.
        if (h == heights_[static_cast<std::size_t>(b.row)]) continue;
        heights_[static_cast<std::size_t>(b.row)] = h;
        offsetsDirty_ = true;
    }
}

QList<QWidget*> LazyRowsView::builtRows() const {
    std::vector<std::pair<int, QWidget*>> rows;
    for (const auto& b : built_)
        if (b.widget) rows.emplace_back(b.row, b.widget.data());
    // built_ is an unordered hash; the pairs sort by row number first.
    std::sort(rows.begin(), rows.end());
    QList<QWidget*> out;
    for (const auto& r : rows) out.append(r.second);
    return out;
}

QWidget* LazyRowsView::rowWidget(int row) const {
    for (const auto& b : built_)
        if (b.row == row && b.widget) return b.widget;
    return nullptr;
}

void LazyRowsView::scrollToRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    // The first value may be clamped by a range computed from estimated heights. Once relayout has
    // measured the rows now in view and recomputed the range, setting the value again reaches the
    // row.
    verticalScrollBar()->setValue(rowTop(row));
    relayout();
    verticalScrollBar()->setValue(rowTop(row));  // measured now
    relayout();
}

void LazyRowsView::relayout() {
    // Setting the scroll range or value below can move the scroll bar and call scrollContentsBy,
    // which would re-enter here.
    if (laying_) return;
    laying_ = true;
    const int rows = rowCount();
    // If heights_ is out of step with the model, it is rebuilt at the estimate.
    if (static_cast<int>(heights_.size()) != rows) rebuildHeights();
    const int viewHeight = viewport()->height();
    const int width = rowWidth();

    // Which rows are in view; building them measures them, which can move
    // the rows below, so settle in a few rounds.
    QHash<const void*, Built> keep;
    // A pass that builds a row measuring differently from its stored height recomputes the offsets
    // and the range and picks the rows again. After three passes the last result stands.
    for (int round = 0; round < 3; ++round) {
        ensureOffsets();
        verticalScrollBar()->setRange(0, std::max(0, contentHeight() - viewHeight));
        verticalScrollBar()->setPageStep(viewHeight);
        const int scroll = verticalScrollBar()->value();
        const int base = rowTop(0);
        // first is the row that holds the top edge: the last offset at or below the scroll
        // measured from the first row's top. With offsets 0, 58, 118 and 60, upper_bound stops at
        // index 2, so first is 1. Scrolling above the first row gives -1, which is clamped to 0.
        const auto first = std::upper_bound(offsets_.begin(), offsets_.end() - 1, scroll - base) - offsets_.begin() - 1;
        bool changed = false;
        keep.clear();
        for (int row = std::max<int>(0, static_cast<int>(first)); row < rows; ++row) {
            const int top = rowTop(row) - scroll;
            // Rows are taken until one starts below the viewport; a row starting exactly at the
            // bottom edge is still built.
            if (top > viewHeight) break;
            const void* key = key_(row);
            // The lookup is by key, so a record's widget survives a shift of its row. A missing
            // key gives an empty Built whose null widget leads to a build.
            Built b = built_.value(key);
            if (!b.widget) {
                QWidget* w = factory_(row);
                w->setParent(viewport());
                // The width is fixed before measuring, so heightForWidth sees the real row width.
                w->setFixedWidth(width);
                b.widget = w;
                const int h = measure(w);
                if (h != heights_[static_cast<std::size_t>(row)]) {
                    heights_[static_cast<std::size_t>(row)] = h;
                    offsetsDirty_ = true;
                    changed = true;
                }
            }
            b.row = row;
            keep.insert(key, b);
            // Moving each entry into keep leaves in built_ only the rows that left the view.
            built_.remove(key);
        }
        // Rows that left the view go.
        for (auto& b : built_)
            if (b.widget) {
                b.widget->hide();
                b.widget->deleteLater();
            }
        // keep holds the rows in view; a further pass finds them in built_ by key and reuses them.
        built_ = keep;
        if (!changed) break;
    }
    const int scroll = verticalScrollBar()->value();
    for (auto& b : built_) {
        QWidget* w = b.widget;
        w->setFixedWidth(width);
        // Each widget is set to its stored height, at its row's top less the scroll.
        w->setGeometry(left_, rowTop(b.row) - scroll, width, heights_[static_cast<std::size_t>(b.row)]);
        w->show();
    }
    if (header_) {
        // The header scrolls with the rows, placed at the top padding.
        header_->setGeometry(left_, top_ - scroll, width, header_->sizeHint().height());
        header_->show();
    }
    if (footer_) {
        // The footer sits one spacing below the last row; with no rows, it takes the place
        // rowTop(0) gives.
        const int y = rows > 0 ? rowTop(rows - 1) + heights_.back() + spacing_ : rowTop(0);
        footer_->setGeometry(left_, y - scroll, width, footer_->sizeHint().height());
        footer_->show();
    }
    laying_ = false;
}

void LazyRowsView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Heights depend on width through heightForWidth, so only a width change measures the built
    // rows again; a height change only alters which rows are in view.
    if (event->size().width() != event->oldSize().width()) measureBuiltRows();
    relayout();
}

// The deltas are ignored: the widgets are placed again from the scroll bar's value instead of
// being scrolled as pixels.
void LazyRowsView::scrollContentsBy(int, int) { relayout(); }

bool LazyRowsView::viewportEvent(QEvent* event) {
    // A row whose content changed size asks its parent, the viewport, for a
    // layout once its own layouts have taken the change: measure it then.
    if (event->type() == QEvent::LayoutRequest) {
        measureBuiltRows();
        relayout();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

}  // namespace stocura
