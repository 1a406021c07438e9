#pragma once

#include <QSize>
#include <QWidget>

#include "core/utils/responsive_scale.h"

namespace stocura {

// Wraps the whole application and refreshes the factors from its size
// whenever the window is resized. Adds nothing visible.
class ResponsiveScale : public QWidget {
    Q_OBJECT
public:
    ResponsiveScale(QWidget* child, QSize designSize = QSize(360, 690), QWidget* parent = nullptr);
    QWidget* child() const { return child_; }

signals:
    // The factors changed; views that cache lengths lay themselves out again.
    void metricsChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* child_;
    QSize design_;
};

}  // namespace stocura
