/*
 * Paints a fixed-size status pill. The constructor asks the card rules for the text and colour
 * once, and sizeHint and paintEvent share one font, so the pill is sized to the text it draws.
 */
#include "features/audit/ui/widgets/results/status_badge_widget.h"

#include <QPainter>

#include "core/utils/responsive_scale.h"
#include "features/audit/ui/widgets/results/result_card_rules.h"

namespace stocura::results {

using namespace scale_literals;

StatusBadgeWidget::StatusBadgeWidget(std::optional<QString> status, std::optional<QString> fallback, QWidget* parent)
    : QWidget(parent),
      text_(card_rules::badgeText(status, fallback)),
      color_(card_rules::badgeColor(status, fallback)) {
    setObjectName(QStringLiteral("StatusBadge"));
    font_ = font();
    font_.setPixelSize(qRound(10_sp));
    font_.setWeight(QFont::DemiBold);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize StatusBadgeWidget::sizeHint() const {
    const QFontMetrics fm(font_);
    // Adds 12 w of padding on each side and 6 h above and below. A text 50 wide at scale 1 gives a
    // hint 74 wide.
    return {fm.horizontalAdvance(text_) + qRound(2 * 12_w), fm.height() + qRound(2 * 6_h)};
}

void StatusBadgeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    // Using half the height as the radius makes both short ends full semicircles.
    const double radius = box.height() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(card_rules::statusBackground(color_));
    p.drawRoundedRect(box, radius, radius);
    p.setFont(font_);
    p.setPen(color_);
    p.drawText(box, Qt::AlignCenter, text_);
}

}  // namespace stocura::results
