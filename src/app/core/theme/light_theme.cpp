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

    theme.styleSheet = QStringLiteral(
        "QWidget#AppBar { background: white; }"
        "QLabel#AppBarTitle { color: black; font-weight: bold; }"
        "QProgressBar::chunk { background: #007AFF; }"
        "QCheckBox::indicator:checked { background: #007AFF; }");
    return theme;
}

}  // namespace stocura
