/*
 * Paints a bordered white card with a bold count above its label; the colour applies only to the
 * count. Given an onTap, the card adds a chevron after the count, a pointing cursor and keyboard
 * focus. It then runs onTap on a left-button release inside it, or on Return, Enter or Space.
 * Without an onTap, clicks are ignored and keys pass on.
 */
#include "features/audit/ui/widgets/results/summary_card.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "core/utils/responsive_scale.h"
#include "features/audit/ui/widgets/results/result_icons.h"

namespace stocura::results {

using namespace scale_literals;

namespace {
const QColor kBorder{QRgb(0xFFD3D3D3)};
const QColor kChevron{QRgb(0xFF9E9E9E)};
}  // namespace

SummaryCard::SummaryCard(std::int64_t count, const QString& label, QColor color, std::function<void()> onTap,
                         QWidget* parent)
    : QWidget(parent), color_(color), onTap_(std::move(onTap)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(qRound(16_w), qRound(8_h), qRound(16_w), qRound(8_h));
    column->setSpacing(qRound(2_h));
    auto* top = new QHBoxLayout();
    top->setSpacing(qRound(2_w));
    // The count is formatted once here, and countText reads it back from this label.
    count_ = new QLabel(QString::number(count), this);
    count_->setTextFormat(Qt::PlainText);
    QFont countFont = count_->font();
    countFont.setPixelSize(qRound(16_sp));
    countFont.setBold(true);
    count_->setFont(countFont);
    QPalette pal = count_->palette();
    pal.setColor(QPalette::WindowText, color);
    count_->setPalette(pal);
    top->addWidget(count_);
    // Tappability is fixed at construction: the chevron, cursor and focus policy exist only when
    // onTap was given.
    if (onTap_) {
        chevron_ = new QLabel(this);
        const int side = qRound(16_sp);
        chevron_->setPixmap(resultIcon(ResultIcon::chevronRight, {side, side}, kChevron, devicePixelRatioF()));
        top->addWidget(chevron_);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    top->addStretch();
    column->addLayout(top);
    auto* name = new QLabel(label, this);
    name->setTextFormat(Qt::PlainText);
    QFont labelFont = name->font();
    labelFont.setPixelSize(qRound(12_sp));
    name->setFont(labelFont);
    column->addWidget(name);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString SummaryCard::countText() const { return count_->text(); }

void SummaryCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kBorder, 1));
    p.setBrush(Qt::white);
    const double radius = 8_r;
    // Insetting by half a pixel keeps the 1-px border inside the widget, so its edges are not
    // clipped.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void SummaryCard::mouseReleaseEvent(QMouseEvent* event) {
    // The release must fall inside the card, so pressing and dragging off it cancels the tap.
    if (onTap_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) onTap_();
}

void SummaryCard::keyPressEvent(QKeyEvent* event) {
    if (onTap_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        onTap_();
        return;
    }
    // Other keys, and every key when the card is not tappable, go to the base handler.
    QWidget::keyPressEvent(event);
}

}  // namespace stocura::results
