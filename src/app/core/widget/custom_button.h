#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>

#include <functional>
#include <limits>

#include "core/theme/light_theme.h"

class QLabel;
class QPainter;

namespace stocura {

// Base of the application's two buttons: a content widget (a label, or a row
// of icon and label) inside a rounded button whose press action may be
// absent, which disables it. Enter, Return and Space press it from the
// keyboard.
class AppButtonBase : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr double kInfinite = std::numeric_limits<double>::infinity();

    QWidget* child() const { return child_; }
    void setOnPressed(std::function<void()> onPressed);
    bool hasOnPressed() const { return static_cast<bool>(onPressed_); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    AppButtonBase(QWidget* child, std::function<void()> onPressed, double width, double height, QWidget* parent);
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Colours of the content for the enabled and the disabled look.
    void setForeground(QColor enabled, QColor disabled);
    // A frame for keyboard focus, drawn by the subclasses.
    void paintFocusFrame(QPainter& painter, const QRectF& box, double radius) const;

    double radius() const { return radius_; }

private:
    QWidget* child_;
    std::function<void()> onPressed_;
    double radius_;
    int designHeight_;
};

// The filled button: by default as wide as its parent allows, 48 high, in the
// primary blue with white content and a shadow of `elevation`.
class CustomButton : public AppButtonBase {
    Q_OBJECT
public:
    struct Options {
        double width = kInfinite;
        double height = 48;
        QColor backgroundColor = AppColors::primary;
        double elevation = 3;
    };

    CustomButton(QWidget* child, std::function<void()> onPressed, Options options, QWidget* parent = nullptr);
    CustomButton(QWidget* child, std::function<void()> onPressed, QWidget* parent = nullptr)
        : CustomButton(child, std::move(onPressed), Options{}, parent) {}

    QColor backgroundColor() const { return options_.backgroundColor; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Options options_;
};

// The outlined button: no fill, dark grey content, a 1-unit outline. A width
// that is not finite gives it no width of its own: it takes the width its
// content and its parent give it (a parent that stretches its children
// makes it wide; one that does not keeps it as wide as its content).
class CustomOutlinedButton : public AppButtonBase {
    Q_OBJECT
public:
    struct Options {
        double width = kInfinite;
        double height = 48;
        QColor borderColor = QColor(0xFFBDBDBD);
    };

    CustomOutlinedButton(QWidget* child, std::function<void()> onPressed, Options options, QWidget* parent = nullptr);
    CustomOutlinedButton(QWidget* child, std::function<void()> onPressed, QWidget* parent = nullptr)
        : CustomOutlinedButton(child, std::move(onPressed), Options{}, parent) {}

    QColor borderColor() const { return options_.borderColor; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Options options_;
};

// A label for button content in the given size (design units) and weight;
// an invalid colour keeps the button's content colour.
QLabel* buttonLabel(const QString& text, double fontSize = 16, QFont::Weight weight = QFont::DemiBold,
                    QColor color = QColor());

// Button content of a label followed by an icon (e.g. "Next" and a forward
// arrow), drawn in the button's content colour.
QWidget* buttonLabelWithIcon(const QString& text, const QPixmap& icon, double fontSize = 16,
                             QFont::Weight weight = QFont::DemiBold);

// Button content of an icon followed by a label (e.g. a close cross and
// "Cancel"), centred.
QWidget* buttonIconWithLabel(const QPixmap& icon, QLabel* label);

}  // namespace stocura
