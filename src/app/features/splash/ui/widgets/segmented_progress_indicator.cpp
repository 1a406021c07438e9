/*
 * Draws a row of equal rounded segments and animates each one's colour on its own. Each segment
 * has a fill value from 0 to 1 that blends the track colour into the primary colour, and an
 * animation that only writes that value and repaints. setIndex works out which segments must
 * change and starts, skips or snaps their animations.
 */
#include "features/splash/ui/widgets/segmented_progress_indicator.h"

#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

#include "core/theme/app_style.h"
#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/motion.h"

namespace stocura {

namespace {
constexpr int kColorChangeMs = 200;
constexpr double kSegmentHeight = 4;
constexpr double kSegmentGap = AppSpacing::xxs;  // on either side of a segment

// Linear blend per channel: t = 0 gives `from`, t = 1 gives `to`, and t = 0.5 lands halfway
// between them. The result is fully opaque.
QColor mix(const QColor& from, const QColor& to, double t) {
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                            from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t);
}
}  // namespace

SegmentedProgressIndicator::SegmentedProgressIndicator(int count, int index, QWidget* parent)
    : QWidget(parent), index_(index) {
    setObjectName(QStringLiteral("SegmentedProgressIndicator"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(static_cast<int>(std::ceil(ResponsiveNum::h(kSegmentHeight))));
    for (int i = 0; i < count; ++i) {
        // Segments up to and including the starting index begin full, with no animation; for
        // example, index 2 of 5 starts with fills 1, 1, 1, 0, 0.
        fill_.push_back(i <= index ? 1.0 : 0.0);
        auto* animation = new QVariantAnimation(this);
        animation->setDuration(kColorChangeMs);
        // Each animation captures its own segment number, so it writes only that slot of fill_.
        connect(animation, &QVariantAnimation::valueChanged, this, [this, i](const QVariant& v) {
            fill_[static_cast<std::size_t>(i)] = v.toDouble();
            update();
        });
        animations_.push_back(animation);
    }
}

void SegmentedProgressIndicator::setIndex(int index) {
    if (index == index_) return;
    index_ = index;
    for (int i = 0; i < count(); ++i) {
        const double target = i <= index ? 1.0 : 0.0;
        auto* animation = animations_[static_cast<std::size_t>(i)];
        double& fill = fill_[static_cast<std::size_t>(i)];
        // A segment already animating towards the same target is left running, so a repeated
        // change does not restart it.
        if (animation->endValue().toDouble() == target && animation->state() == QAbstractAnimation::Running) continue;
        animation->stop();
        // Once the animation is stopped, a segment already at its target needs nothing more. A
        // segment stopped partway keeps its current fill as the new start value.
        if (fill == target) continue;
        // With animations turned off, the fill jumps to its target, and the update() after the
        // loop repaints it.
        if (!animationsEnabled()) {
            fill = target;
            continue;
        }
        // For example, moving from index 1 to 3 animates segments 2 and 3 from 0 to 1 over 200 ms;
        // segments 0, 1 and 4 keep their fills.
        animation->setStartValue(fill);
        animation->setEndValue(target);
        animation->start();
    }
    update();
}

QColor SegmentedProgressIndicator::segmentColor(int i) const {
    return mix(AppColors::track, AppColors::primary, fill_.at(static_cast<std::size_t>(i)));
}

QSize SegmentedProgressIndicator::sizeHint() const {
    return {static_cast<int>(std::lround(ResponsiveNum::w(200))), height()};
}

void SegmentedProgressIndicator::paintEvent(QPaintEvent*) {
    if (count() == 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Each segment gets an equal slot of the width, with a scaled gap on each side. For example, a
    // width of 500 with five segments gives slots of 100, and a gap of 2 draws boxes of width 96
    // starting at 102, 202 and so on.
    const double gap = ResponsiveNum::w(kSegmentGap);
    const double slot = static_cast<double>(width()) / count();
    const double h = height();
    for (int i = 0; i < count(); ++i) {
        // The width is clamped at 0, so a very narrow widget draws nothing rather than a box with
        // negative width.
        const QRectF box(i * slot + gap, 0, std::max(0.0, slot - 2 * gap), h);
        painter.setBrush(segmentColor(i));
        // A radius of half the height rounds the short ends fully.
        painter.drawRoundedRect(box, h / 2, h / 2);
    }
}

}  // namespace stocura
