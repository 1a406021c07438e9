/*
 * Draws one arrow pixmap rotated about the widget's centre by turns_ of a full turn, 0 pointing
 * down and 0.5 pointing up. It eases between the two with a QVariantAnimation made on first use,
 * or jumps when animations are off, and lets mouse events pass through.
 */
#include "features/audit/ui/widgets/results/expand_arrow.h"

#include <QPainter>
#include <QVariantAnimation>

#include "core/utils/responsive_scale.h"
#include "core/widget/motion.h"
#include "features/audit/ui/widgets/results/result_icons.h"

namespace stocura::results {

using namespace scale_literals;

namespace {
const QColor kArrow{QRgb(0xFF9E9E9E)};
}

ExpandArrow::ExpandArrow(bool up, QWidget* parent) : QWidget(parent), up_(up), turns_(up ? 0.5 : 0.0) {
    setObjectName(QStringLiteral("ExpandArrow"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize ExpandArrow::sizeHint() const {
    const int side = qRound(20_sp);
    return {side, side};
}

void ExpandArrow::setPointsUp(bool up) {
    // Asking for the current direction again does nothing.
    if (up == up_) return;
    up_ = up;
    const double target = up ? 0.5 : 0.0;
    if (!animationsEnabled()) {
        turns_ = target;
        update();
        return;
    }
    if (!turn_) {
        turn_ = new QVariantAnimation(this);
        turn_->setDuration(200);
        connect(turn_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            turns_ = v.toDouble();
            update();
        });
    }
    // Restarting from the current turns_ lets a reversal mid-turn carry on from the angle shown
    // instead of jumping.
    turn_->stop();
    turn_->setStartValue(turns_);
    turn_->setEndValue(target);
    turn_->start();
}

void ExpandArrow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The pixmap has the hint's size and is centred, even when the widget is larger.
    const QSize side = sizeHint();
    const QPixmap arrow = resultIcon(ResultIcon::arrowDown, side, kArrow, devicePixelRatioF());
    p.translate(width() / 2.0, height() / 2.0);
    // 0.5 turns rotate the down arrow by 180 degrees, pointing it up.
    p.rotate(turns_ * 360.0);
    p.drawPixmap(QPointF(-side.width() / 2.0, -side.height() / 2.0), arrow);
}

}  // namespace stocura::results
