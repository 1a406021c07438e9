/*
 * Rounds the responsive scaling functions to whole pixels and builds a few themed pieces for
 * pages: the background palette, the body margins and a one-pixel divider frame.
 */
#include "core/widget/page_layout.h"

#include <QFrame>

#include <QWidget>

#include <cmath>

#include "core/theme/app_style.h"
#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"

namespace stocura {

// lround rounds halves away from zero, so a scaled 12.5 becomes 13.
int scaledW(double v) { return static_cast<int>(std::lround(ResponsiveNum::w(v))); }
int scaledH(double v) { return static_cast<int>(std::lround(ResponsiveNum::h(v))); }
int scaledR(double v) { return static_cast<int>(std::lround(ResponsiveNum::r(v))); }
int scaledSp(double v) { return static_cast<int>(std::lround(ResponsiveNum::sp(v))); }
QSize squareW(double v) { return {scaledW(v), scaledW(v)}; }

void paintPageBackground(QWidget* page) {
    page->setAutoFillBackground(true);
    QPalette p = page->palette();
    p.setColor(QPalette::Window, AppColors::background);
    page->setPalette(p);
}

// Side insets are scaled horizontally and the bottom one vertically.
QMargins pageInsets() { return {scaledW(AppSpacing::page), 0, scaledW(AppSpacing::page), scaledH(AppSpacing::xl)}; }

QFrame* horizontalRule(QColor color) {
    auto* line = new QFrame();
    line->setFixedHeight(1);
    QPalette p = line->palette();
    // An invalid colour, the default, picks the theme's track colour.
    p.setColor(QPalette::Window, color.isValid() ? color : AppColors::track);
    line->setPalette(p);
    line->setAutoFillBackground(true);
    return line;
}

}  // namespace stocura
