/*
 * Declares the spinner: a colour and stroke width fixed at construction, and an animation whose
 * angle drives the painting.
 */
#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace stocura {

// A circular progress indicator: a turning arc.
class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(QColor color, double strokeWidth = 4.0, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {36, 36}; }
    QColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor color_;
    double strokeWidth_;
    // Current rotation in degrees, from 0 to 360, written by turn_ and read by paintEvent.
    int angle_ = 0;
    QVariantAnimation* turn_;
};

}  // namespace stocura
