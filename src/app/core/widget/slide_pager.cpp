/*
 * Lays pages out side by side by a fractional position, where 0 is the first page and each unit is
 * one pager width. Drags, the wheel, keys and PageController moves all end in moveTo or
 * setPosition. moveTo either jumps or runs animation_, whose values feed setPosition, and
 * setPosition lays the pages out again and emits pageChanged when the rounded position changes.
 * animationTarget_ remembers where a running move ends, so repeated next or previous calls step
 * from that target rather than from the page half-way.
 */
#include "core/widget/slide_pager.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "core/utils/page_controller.h"
#include "core/widget/motion.h"
#include "state/bind.h"

namespace stocura {

namespace {
constexpr int kSettleMs = 250;
// Share of the width a drag must cover to move to the neighbouring page.
constexpr double kDragThreshold = 0.2;
}  // namespace

QEasingCurve easeCurve() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
    return curve;
}

SlidePager::SlidePager(std::vector<QWidget*> pages, PageController& controller, QWidget* parent)
    : QWidget(parent), pages_(std::move(pages)), controller_(controller), animation_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("SlidePager"));
    setFocusPolicy(Qt::StrongFocus);
    for (QWidget* page : pages_) page->setParent(this);
    // The start is the controller's page clamped into range; with no pages it is 0.
    position_ = std::clamp(controller_.page(), 0, std::max(0, count() - 1));
    // Seeded so that the first setPosition does not report the starting page as a change.
    reported_ = currentPage();
    animation_->setEasingCurve(easeCurve());
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setPosition(value.toDouble()); });
    // Cleared at the end so target falls back to the rounded position.
    connect(animation_, &QVariantAnimation::finished, this, [this] { animationTarget_ = -1; });
    bindEvents(this, controller_.moves(), [this](const PageController::Move& move) {
        moveTo(move.page, static_cast<int>(move.duration.count()));
    });
    layoutPages();
}

SlidePager::~SlidePager() { animation_->stop(); }

int SlidePager::currentPage() const { return static_cast<int>(std::lround(position_)); }

int SlidePager::target() const { return animationTarget_ >= 0 ? animationTarget_ : currentPage(); }

// Steps from target, so two quick presses during a move go two pages, not one; moveTo clamps at
// the ends.
void SlidePager::next() { moveTo(target() + 1, kSettleMs); }
void SlidePager::previous() { moveTo(target() - 1, kSettleMs); }

void SlidePager::moveTo(int page, int durationMs) {
    if (count() == 0) return;
    page = std::clamp(page, 0, count() - 1);
    animation_->stop();
    animationTarget_ = -1;
    // Jumps when there is no duration, when animations are off, or when the pager is not visible.
    if (durationMs <= 0 || !animationsEnabled() || !isVisible()) {
        setPosition(page);
        return;
    }
    animationTarget_ = page;
    animation_->setStartValue(position_);
    animation_->setEndValue(static_cast<double>(page));
    animation_->setDuration(durationMs);
    animation_->start();
}

void SlidePager::setPosition(double position) {
    // Clamped so drags past the first or last page stop at the edge.
    position_ = std::clamp(position, 0.0, static_cast<double>(std::max(0, count() - 1)));
    layoutPages();
    const int now = currentPage();
    if (now != reported_) {
        reported_ = now;
        emit pageChanged(now);
    }
}

void SlidePager::layoutPages() {
    const int w = width();
    for (int i = 0; i < count(); ++i) {
        // Example: position 1.25 with width 400 puts page 1 at x -100 and page 2 at x 300.
        const double offset = (i - position_) * w;
        QWidget* page = pages_[static_cast<std::size_t>(i)];
        page->setGeometry(static_cast<int>(std::lround(offset)), 0, w, height());
        // Only the pages in view are shown (and take focus or input).
        page->setVisible(std::abs(i - position_) < 1.0);
    }
}

void SlidePager::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutPages();
}

void SlidePager::mousePressEvent(QMouseEvent* event) {
    // Only the left button starts a drag; any running move is stopped so the drag starts from
    // where the pages are now.
    if (!userCanSwipe_ || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    animation_->stop();
    animationTarget_ = -1;
    dragging_ = true;
    dragStartX_ = event->position().x();
    dragStartPosition_ = position_;
    setFocus(Qt::MouseFocusReason);
}

void SlidePager::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_ || width() == 0) return QWidget::mouseMoveEvent(event);
    // Dragging right lowers the position; e.g. a 100 px drag to the right on a 400 px pager from
    // page 1 gives 0.75.
    setPosition(dragStartPosition_ - (event->position().x() - dragStartX_) / width());
}

void SlidePager::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_) return QWidget::mouseReleaseEvent(event);
    dragging_ = false;
    // Example: a drag starting at 1.0 and released at 1.3 moved 0.3, above 0.2, so it goes to page
    // 2; released at 1.1 it settles back on page 1.
    const double moved = position_ - dragStartPosition_;
    const int from = static_cast<int>(std::lround(dragStartPosition_));
    int to = currentPage();
    if (moved > kDragThreshold)
        to = std::max(to, from + 1);
    else if (moved < -kDragThreshold)
        to = std::min(to, from - 1);
    else
        to = from;
    moveTo(to, kSettleMs);
}

void SlidePager::wheelEvent(QWheelEvent* event) {
    if (!userCanSwipe_) return QWidget::wheelEvent(event);
    const QPoint delta = event->angleDelta();
    // Down or right (negative y, negative x on most wheels) goes forward.
    wheelAccumulator_ += std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    // 120 units of angleDelta is one wheel notch; smaller deltas add up until a whole notch is
    // reached.
    while (wheelAccumulator_ <= -120) {
        wheelAccumulator_ += 120;
        next();
    }
    while (wheelAccumulator_ >= 120) {
        wheelAccumulator_ -= 120;
        previous();
    }
    // Accepted even when no whole notch was reached, so the scroll is not passed on to parents.
    event->accept();
}

void SlidePager::keyPressEvent(QKeyEvent* event) {
    if (!userCanSwipe_) return QWidget::keyPressEvent(event);
    // The arrow keys step like next and previous; any other key goes to the base class.
    if (event->key() == Qt::Key_Right) return next();
    if (event->key() == Qt::Key_Left) return previous();
    QWidget::keyPressEvent(event);
}

}  // namespace stocura
