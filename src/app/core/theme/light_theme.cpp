#include "core/theme/light_theme.h"

namespace stocura {

QStringList themeFontFamilies() {
    return {QStringLiteral("Myanmar"), QStringLiteral("Noto Sans Myanmar"), QStringLiteral("Noto Sans"),
            QStringLiteral("Padauk"), QStringLiteral("sans-serif")};
}

Theme lightTheme() {
    Theme theme;
    QPalette& p = theme.palette;
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Button, Qt::white);
    p.setColor(QPalette::Highlight, AppColors::primary);
    p.setColor(QPalette::Link, AppColors::primary);
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::ButtonText, AppColors::primary);
    p.setColor(QPalette::PlaceholderText, AppColors::secondary);

    theme.font.setFamilies(themeFontFamilies());
    theme.font.setPointSizeF(10.5);

    // No application-wide style sheet: under one, Qt stops handing palettes
    // down to child widgets, and the widgets colour their content through
    // palettes (button labels, text styles). Progress bars and check boxes
    // take the primary colour from the Highlight role above.
    return theme;
}

}  // namespace stocura
