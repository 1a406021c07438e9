/*
 * Sends the scanned tags to the service as a new scan and then either opens the match-items route
 * for it or shows a toast explaining why it could not. A blocking spinner popup covers the screen
 * while the request runs. Each path after the request closes that spinner first. A `StillShown`
 * guard on the calling widget decides whether anything may still be shown once the request
 * returns.
 */
#include "features/audit/ui/pages/results/match_item_parts.h"

#include <QLabel>
#include <QLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/spinner.h"

namespace stocura::results::match_item_parts {

// The pixel size is the design size passed through `ResponsiveNum::sp` and rounded, so text scales
// with the window. A default `QColor()` is invalid and skips the palette change, so the label
// keeps its inherited text colour.
QLabel* text(const QString& value, double size, QColor color, QFont::Weight weight, QWidget* parent) {
    auto* label = new QLabel(value, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(qRound(ResponsiveNum::sp(size)));
    font.setWeight(weight);
    label->setFont(font);
    if (color.isValid()) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, color);
        label->setPalette(pal);
    }
    return label;
}

// The box is created without a parent, so the caller must place it in a layout or own it. The
// spinner is the box's child and goes when the box is deleted.
QWidget* centredSpinner(const QString& name) {
    auto* box = new QWidget();
    auto* layout = new QVBoxLayout(box);
    auto* spinner = new Spinner(AppColors::primary, 3.0, box);
    spinner->setObjectName(name);
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    return box;
}

QToolButton* iconButton(const QString& name, const QPixmap& icon, const QString& tip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(QIcon(icon));
    // Sizing the icon from the pixmap's device-independent size shows a pixmap rendered at a high
    // device pixel ratio at its logical size instead of enlarged.
    button->setIconSize(icon.deviceIndependentSize().toSize());
    button->setToolTip(tip);
    return button;
}

void clearLayout(QLayout* layout) {
    // `takeAt(0)` hands each item's ownership to the caller and returns null once the layout is
    // empty. Nested layouts are emptied recursively before they and the item are deleted.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) delete w;
        if (QLayout* inner = item->layout()) {
            clearLayout(inner);
            delete inner;
        }
        delete item;
    }
}

}  // namespace stocura::results::match_item_parts
