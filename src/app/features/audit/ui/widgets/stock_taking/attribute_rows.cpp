/*
 * Shows column names as toggleable, reorderable rows. AttributeList rebuilds its rows from a name
 * list and hands each row a toggle callback bound to its name. A release anywhere on a row, or a
 * click on its checkbox, toggles it. In the visible list only, pressing and moving on a row's drag
 * handle starts a drag that carries the row's index. The list accepts drops only from its own
 * rows, turns the drop height into a target index from the row centres, and reports the pair
 * through onMove.
 */
#include "features/audit/ui/widgets/stock_taking/attribute_rows.h"

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/widget/asset_icon.h"
#include "core/widget/elided_label.h"
#include "features/audit/ui/widgets/stock_taking/wizard_style.h"

namespace stocura::stock_taking {

namespace style = stock_list::style;

namespace {
// A drag carries the source row's index as decimal text under this type, and dragEnterEvent checks
// for it.
const QString kRowMime = QStringLiteral("application/x-stocura-attribute-row");
const QString kDragIcon = QStringLiteral("assets/svgs/icon-park-outline_drag.svg");
}  // namespace

AttributeRow::AttributeRow(const QString& name, bool visible, std::function<void()> onToggle, QWidget* parent)
    : QWidget(parent), name_(name), visible_(visible), onToggle_(std::move(onToggle)) {
    setObjectName(QStringLiteral("attributeRow"));
    setProperty("column", name);
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(style::w(4), style::h(6), style::w(4), style::h(6));
    row->setSpacing(style::w(10));
    auto* handle = assetIconLabel(kDragIcon, QSize(style::r(20), style::r(20)), QColor(), this);
    handle->setObjectName(QStringLiteral("attributeHandle"));
    // Only rows in the visible list filter their handle. In the other list, a press on the handle
    // reaches the row and toggles it like any other press.
    if (visible_) {
        handle->setCursor(Qt::OpenHandCursor);
        handle->setToolTip(QStringLiteral("Drag to reorder"));
        handle->installEventFilter(this);
    }
    handle_ = handle;
    row->addWidget(handle);
    // A column name from the file: one line, cut with an ellipsis.
    auto* label = new ElidedLabel(name, Qt::ElideRight, this);
    label->setObjectName(QStringLiteral("attributeName"));
    label->setFont(wizardStyle::font(14));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, visible_ ? style::kDarkText : style::kGreyText);
    label->setPalette(p);
    row->addWidget(label, 1);
    box_ = new QCheckBox(this);
    box_->setObjectName(QStringLiteral("attributeCheck"));
    box_->setChecked(visible_);
    box_->setCursor(Qt::PointingHandCursor);
    box_->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px; }").arg(style::r(20)));
    row->addWidget(box_);
    connect(box_, &QCheckBox::clicked, this, [this] {
        if (onToggle_) onToggle_();
    });
}

void AttributeRow::mouseReleaseEvent(QMouseEvent* event) {
    // The toggle happens only on a left release inside the row, so pressing and then dragging out
    // of the row cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onToggle_) onToggle_();
    QWidget::mouseReleaseEvent(event);
}

bool AttributeRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != handle_) return QWidget::eventFilter(watched, event);
    // Consuming the press and the release on the handle keeps them from reaching the row, so the
    // row's mouseReleaseEvent never toggles from the handle.
    if (event->type() == QEvent::MouseButtonPress) {
        pressAt_ = static_cast<QMouseEvent*>(event)->position().toPoint();
        pressedOnHandle_ = true;
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        pressedOnHandle_ = false;
        return true;  // a press on the handle does not toggle
    }
    if (event->type() == QEvent::MouseMove && pressedOnHandle_) {
        const auto* move = static_cast<QMouseEvent*>(event);
        // A move shorter than the platform's drag distance is swallowed and starts no drag.
        if ((move->position().toPoint() - pressAt_).manhattanLength() < QApplication::startDragDistance()) return true;
        pressedOnHandle_ = false;
        // Rows are created with the list as their parent, so this cast finds the owning list.
        // Anything else starts no drag.
        auto* list = qobject_cast<AttributeList*>(parentWidget());
        if (!list) return true;
        auto* mime = new QMimeData();
        // The index is looked up when the drag starts. A missing name gives -1, which move() then
        // ignores.
        mime->setData(kRowMime, QByteArray::number(list->names().indexOf(name_)));
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        drag->setPixmap(grab());
        // The hot spot is in row coordinates: the press point inside the handle plus the handle's
        // offset in the row.
        drag->setHotSpot(pressAt_ + handle_->pos());
        // exec runs a nested loop until the drop or cancel. Any resulting onMove call happens
        // inside it.
        drag->exec(Qt::MoveAction);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

AttributeList::AttributeList(bool visibleList, OnToggle onToggle, OnMove onMove, QWidget* parent)
    : QWidget(parent), visibleList_(visibleList), onToggle_(std::move(onToggle)), onMove_(std::move(onMove)) {
    setObjectName(visibleList ? QStringLiteral("visibleAttributes") : QStringLiteral("unselectedAttributes"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    setAcceptDrops(visibleList);
}

void AttributeList::setNames(const QStringList& names) {
    // The rows are rebuilt only when the names differ or the row count no longer matches them.
    if (names == names_ && layout_->count() == names.size()) return;
    names_ = names;
    while (QLayoutItem* item = layout_->takeAt(0)) {
        // Rows are deleted later, not at once, because a row can still be on the stack, for
        // example as the drag source inside exec.
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    for (const QString& name : names) {
        auto* row = new AttributeRow(
            name, visibleList_,
            [this, name] {
                if (onToggle_) onToggle_(name);
            },
            this);
        layout_->addWidget(row);
    }
}

QList<AttributeRow*> AttributeList::rows() const {
    QList<AttributeRow*> out;
    for (int i = 0; i < layout_->count(); ++i)
        if (auto* row = qobject_cast<AttributeRow*>(layout_->itemAt(i)->widget())) out << row;
    return out;
}

// Counts the rows whose centre is above y. With centres at 20, 60 and 100, y = 70 gives 2, y = 10
// gives 0 and y = 120 gives 3.
int AttributeList::dropIndexAt(int y) const {
    int index = 0;
    for (AttributeRow* row : rows()) {
        if (y < row->geometry().center().y()) break;
        ++index;
    }
    return index;
}

void AttributeList::move(int from, int to) {
    // Only `from` is checked against the names here. Whoever receives onMove must handle `to`,
    // which ranges from 0 to the count.
    if (onMove_ && from >= 0 && from < names_.size()) onMove_(from, to);
}

void AttributeList::dragEnterEvent(QDragEnterEvent* event) {
    // The drag source is the row itself, so its parent must be this list. Drags from the other
    // list or from other programs are refused.
    if (event->mimeData()->hasFormat(kRowMime) && event->source() && event->source()->parent() == this)
        event->acceptProposedAction();
}

void AttributeList::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasFormat(kRowMime)) event->acceptProposedAction();
}

void AttributeList::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasFormat(kRowMime)) return;
    const int from = event->mimeData()->data(kRowMime).toInt();
    const int to = dropIndexAt(event->position().toPoint().y());
    event->acceptProposedAction();
    move(from, to);
}

}  // namespace stocura::stock_taking
