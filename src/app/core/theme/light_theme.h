#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

namespace stocura {

// The application's one theme.
namespace AppColors {
inline const QColor primary{QRgb(0xFF007AFF)};
inline const QColor secondary{QRgb(0xFF6C757D)};
inline const QColor error{QRgb(0xFFFF5252)};  // red accent
inline const QColor background{Qt::white};
}  // namespace AppColors

struct Theme {
    QPalette palette;
    QFont font;
    QString styleSheet;
};

// Light theme: primary 0xFF007AFF, secondary 0xFF6C757D, red-accent errors,
// white surfaces, bold 20-point black app-bar titles; the font family covers
// the Myanmar script.
Theme lightTheme();

// Font families tried in order: the bundled "Myanmar" family first, then
// system families with Myanmar glyphs.
QStringList themeFontFamilies();

}  // namespace stocura
