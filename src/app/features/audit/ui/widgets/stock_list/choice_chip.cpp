/*
 * Paints a checkable pill-shaped chip itself. sizeHint sizes it to its label, capped at
 * maxLabelWidth_, plus padding, and paintEvent draws the outline, fill and label in checked or
 * unchecked colours, eliding the label only when it does not fit. placeholderChip gives a fixed
 * grey pill made with a stylesheet.
 */
#include "features/audit/ui/widgets/stock_list/choice_chip.h"

#include <QPainter>

#include "core/widget/plain_text.h"
#include "features/audit/ui/widgets/stock_list/stock_list_style.h"

namespace stocura::stock_list {

ChoiceChip::ChoiceChip(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setText(label);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFont(style::font(14));
    setToolTip(plainToolTip(label));
}

void ChoiceChip::setMaxLabelWidth(int width) {
    maxLabelWidth_ = width;
    updateGeometry();
}

QSize ChoiceChip::sizeHint() const {
    // A little slack: advances are rounded, and a label that fits must not be cut.
    const int textWidth = std::min(fontMetrics().horizontalAdvance(text()) + 4, maxLabelWidth_);
    // Padding is 14 per side here but the text box keeps only 12, so a label gets slack: at scale
    // 1 a 100 px label gives a chip 132 wide and a 108 px text box.
    return {textWidth + 2 * style::w(14), fontMetrics().height() + 2 * style::h(8)};
}

void ChoiceChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1 px pen inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the height makes the ends fully round.
    const double radius = box.height() / 2;
    painter.setPen(isChecked() ? QPen(style::kBlue, 1) : QPen(style::kBorder, 1));
    painter.setBrush(isChecked() ? style::kBanner : QColor(Qt::white));
    painter.drawRoundedRect(box, radius, radius);
    painter.setPen(isChecked() ? style::kBlue : style::kDarkText);
    const QRect textBox = rect().adjusted(style::w(12), 0, -style::w(12), 0);
    const bool fits = fontMetrics().horizontalAdvance(text()) <= textBox.width();
    painter.drawText(textBox, Qt::AlignCenter,
                     fits ? text() : fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width()));
}

QWidget* placeholderChip(QWidget* parent) {
    auto* chip = new QWidget(parent);
    chip->setObjectName(QStringLiteral("placeholderChip"));
    chip->setFixedSize(style::w(72), style::h(34));
    chip->setAttribute(Qt::WA_StyledBackground);
    chip->setStyleSheet(QStringLiteral("#placeholderChip { background: %1; border-radius: %2px; }")
                            .arg(style::kPlaceholder.name())
                            .arg(style::h(17)));
    return chip;
}

}  // namespace stocura::stock_list
