#include "core/widget/responsive_scale_view.h"

#include "core/widget/rescale_built.h"

namespace stocura {

detail::ScaleFactorChanges& detail::ScaleFactorChanges::instance() {
    static ScaleFactorChanges changes;
    return changes;
}

namespace {
bool sameFactors(const ResponsiveMetrics& a, const ResponsiveMetrics& b) {
    return a.widthScale == b.widthScale && a.heightScale == b.heightScale && a.radiusScale == b.radiusScale &&
           a.textScale == b.textScale;
}
}  // namespace

ResponsiveScale::ResponsiveScale(QWidget* child, QSize designSize, QWidget* parent)
    : QWidget(parent), child_(child), design_(designSize) {
    // No layout: a layout would place the child (and everything inside would
    // lay itself out) before this view's resize event updates the factors.
    if (child_) child_->setParent(this);
}

QSize ResponsiveScale::sizeHint() const { return child_ ? child_->sizeHint() : QWidget::sizeHint(); }

QSize ResponsiveScale::minimumSizeHint() const {
    return child_ ? child_->minimumSizeHint() : QWidget::minimumSizeHint();
}

void ResponsiveScale::resizeEvent(QResizeEvent* event) {
    ResponsiveMetrics& metrics = ResponsiveMetrics::instance();
    const ResponsiveMetrics before = metrics;
    metrics.update(QSizeF(size()), QSizeF(design_));
    const bool changed = !sameFactors(before, metrics);
    // Every page and sheet built so far takes the new factors before it is
    // laid out at the new size, as if it were built now.
    if (changed) rescaleBuiltWidgets(this);
    QWidget::resizeEvent(event);
    if (child_) child_->setGeometry(rect());
    if (changed) emit detail::ScaleFactorChanges::instance().changed();
    emit metricsChanged();
}

void onScaleFactorsChanged(QObject* receiver, std::function<void()> onChange) {
    QObject::connect(&detail::ScaleFactorChanges::instance(), &detail::ScaleFactorChanges::changed, receiver,
                     std::move(onChange));
}

}  // namespace stocura
