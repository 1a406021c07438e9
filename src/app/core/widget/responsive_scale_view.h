#pragma once

#include <QSize>
#include <QWidget>

#include <functional>

#include "core/utils/responsive_scale.h"

namespace stocura {

// Wraps the whole application and refreshes the factors from its size
// whenever the window is resized, before anything inside is laid out at the
// new size. Adds nothing visible.
class ResponsiveScale : public QWidget {
    Q_OBJECT
public:
    ResponsiveScale(QWidget* child, QSize designSize = QSize(360, 690), QWidget* parent = nullptr);
    QWidget* child() const { return child_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The view was resized (the factors may be the same).
    void metricsChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* child_;
    QSize design_;
};

namespace detail {
// The factors are process-wide, so is the news of their change.
class ScaleFactorChanges : public QObject {
    Q_OBJECT
public:
    static ScaleFactorChanges& instance();

signals:
    void changed();
};
}  // namespace detail

// Runs `onChange` whenever a ResponsiveScale resize changed the factors,
// while `receiver` lives. Widgets that turned design units into pixels when
// they were built (rows kept by a list view) build or size themselves again,
// so rows and panels never keep the scale of another window size.
void onScaleFactorsChanged(QObject* receiver, std::function<void()> onChange);

}  // namespace stocura
