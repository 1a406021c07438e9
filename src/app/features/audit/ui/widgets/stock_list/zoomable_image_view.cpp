/*
 * Shows one image in a graphics scene at a single uniform scale that stays between minScale and
 * maxScale. setImage replaces the scene's content and goes back to fitted mode. applyScale then
 * sets the scale from the current view size and centres the picture. resizeEvent calls applyScale
 * again, so a fitted picture follows the view's size. Wheel and pinch input go through zoomTo,
 * which leaves fitted mode so later resizes only re-clamp the user's scale.
 */
#include "features/audit/ui/widgets/stock_list/zoomable_image_view.h"

#include <QGestureEvent>
#include <QGraphicsPixmapItem>
#include <QPinchGesture>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace stocura::stock_list {

ZoomableImageView::ZoomableImageView(QWidget* parent) : QGraphicsView(parent) {
    setObjectName(QStringLiteral("zoomableImageView"));
    setScene(new QGraphicsScene(this));
    setBackgroundBrush(Qt::black);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setRenderHint(QPainter::SmoothPixmapTransform);
    viewport()->grabGesture(Qt::PinchGesture);
}

void ZoomableImageView::setImage(const QImage& image) {
    image_ = image;
    scene()->clear();
    item_ = scene()->addPixmap(QPixmap::fromImage(image));
    item_->setTransformationMode(Qt::SmoothTransformation);
    scene()->setSceneRect(item_->boundingRect());
    fitted_ = true;
    applyScale();
}

double ZoomableImageView::minScale() const {
    // With no image, or before the viewport has a width, this returns 1.0 and never divides by a
    // zero size.
    if (image_.isNull() || viewport()->width() <= 0) return 1.0;
    // The smaller ratio shows the whole image. For a 400x300 viewport and an 800x400 image,
    // min(0.5, 0.75) gives 0.5.
    return std::min(viewport()->width() / double(image_.width()), viewport()->height() / double(image_.height()));
}

double ZoomableImageView::maxScale() const {
    if (image_.isNull() || viewport()->width() <= 0) return 1.0;
    // The larger ratio just covers the view. In the same example, max(0.5, 0.75) is 0.75, so
    // maxScale is 1.5.
    const double cover =
        std::max(viewport()->width() / double(image_.width()), viewport()->height() / double(image_.height()));
    return 2.0 * cover;
}

void ZoomableImageView::zoomTo(double scale) {
    fitted_ = false;
    scale_ = std::clamp(scale, minScale(), maxScale());
    setTransform(QTransform::fromScale(scale_, scale_));
}

void ZoomableImageView::applyScale() {
    if (image_.isNull()) return;
    if (fitted_) scale_ = minScale();
    // Clamping again is needed because a resize can move the bounds past a scale the user zoomed
    // to.
    scale_ = std::clamp(scale_, minScale(), maxScale());
    setTransform(QTransform::fromScale(scale_, scale_));
    centerOn(item_);
}

void ZoomableImageView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    applyScale();
}

void ZoomableImageView::wheelEvent(QWheelEvent* event) {
    if (image_.isNull()) return;
    // One wheel notch reports 120 units. Each notch multiplies the scale by 1.2, so two notches in
    // give 1.44 times the old scale, and a negative delta zooms out.
    const double steps = event->angleDelta().y() / 120.0;
    zoomTo(scale_ * std::pow(1.2, steps));
    event->accept();
}

bool ZoomableImageView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Gesture) {
        auto* gesture = static_cast<QGestureEvent*>(event);
        // gesture() gives null when the event carries no pinch, so such events fall through to the
        // base class.
        if (auto* pinch = static_cast<QPinchGesture*>(gesture->gesture(Qt::PinchGesture))) {
            zoomTo(scale_ * pinch->scaleFactor());
            return true;
        }
    }
    return QGraphicsView::viewportEvent(event);
}

}  // namespace stocura::stock_list
