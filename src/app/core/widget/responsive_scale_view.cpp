#include "core/widget/responsive_scale_view.h"

#include <QVBoxLayout>

namespace stocura {

ResponsiveScale::ResponsiveScale(QWidget* child, QSize designSize, QWidget* parent)
    : QWidget(parent), child_(child), design_(designSize) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child_) layout->addWidget(child_);
}

void ResponsiveScale::resizeEvent(QResizeEvent* event) {
    ResponsiveMetrics::instance().update(QSizeF(size()), QSizeF(design_));
    QWidget::resizeEvent(event);
    emit metricsChanged();
}

}  // namespace stocura
