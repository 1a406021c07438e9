#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

namespace stocura::stock_list {

// A round toolbar button with an icon, optionally with a small red badge
// (a white cross) on its top-right corner that is a button of its own.
class ToolbarCircleButton : public QAbstractButton {
    Q_OBJECT
public:
    ToolbarCircleButton(const QString& iconAsset, QWidget* parent = nullptr);

    // Diameter and icon size in logical pixels.
    void setSizes(int diameter, int iconSize);
    void setBackground(QColor color);
    // An invalid colour keeps the icon's own colours.
    void setIconTint(QColor tint);
    QColor background() const { return background_; }
    QColor iconTint() const { return tint_; }

    QSize sizeHint() const override { return {diameter_, diameter_}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshIcon();

    QString asset_;
    int diameter_ = 36;
    int iconSize_ = 18;
    QColor background_;
    QColor tint_;
    QPixmap icon_;
};

// The red badge with a white cross.
class ClearBadge : public QAbstractButton {
    Q_OBJECT
public:
    explicit ClearBadge(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace stocura::stock_list
