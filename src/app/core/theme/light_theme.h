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
// Greys of Material's scale, by shade.
inline const QColor grey50{QRgb(0xFFFAFAFA)};
inline const QColor grey100{QRgb(0xFFF5F5F5)};
inline const QColor grey200{QRgb(0xFFEEEEEE)};
inline const QColor grey300{QRgb(0xFFE0E0E0)};
inline const QColor grey400{QRgb(0xFFBDBDBD)};
inline const QColor grey{QRgb(0xFF9E9E9E)};
inline const QColor grey600{QRgb(0xFF757575)};
inline const QColor grey700{QRgb(0xFF616161)};
inline const QColor grey800{QRgb(0xFF424242)};
inline const QColor nearBlack{QRgb(0xFF212121)};
inline const QColor lightBlue{QRgb(0xFF03A9F4)};
inline const QColor matchGreen{QRgb(0xFF159160)};
inline const QColor missingRed{QRgb(0xFFBD0000)};
inline const QColor inactiveButton{QRgb(0xFF7F7F7F)};
inline const QColor surface{Qt::white};
inline const QColor onPrimary{Qt::white};
inline const QColor textStrong{Qt::black};        // app-bar titles
inline const QColor textDark{QRgb(0xFF2F2F2F)};   // headings on pages
inline const QColor textMuted{QRgb(0xFF575757)};  // descriptions, secondary lines
inline const QColor track{QRgb(0xFFE0E0E0)};      // inactive segments, dividers
inline const QColor success{QRgb(0xFF159160)};
}  // namespace AppColors

// Text sizes of the theme's named styles, in design units (converted with sp).
namespace AppTextSize {
inline constexpr double bodySmall = 12;
inline constexpr double bodyMedium = 14;
inline constexpr double bodyLarge = 16;
inline constexpr double titleMedium = 16;
inline constexpr double titleLarge = 22;
inline constexpr double headlineSmall = 24;
inline constexpr double headlineMedium = 28;
}  // namespace AppTextSize

struct Theme {
    QPalette palette;
    QFont font;
    QString styleSheet;  // empty: see lightTheme()
};

// Light theme: primary 0xFF007AFF, secondary 0xFF6C757D, red-accent errors,
// white surfaces, bold black app-bar titles (their size, 20 scaled, comes
// from TextStyle::appBarTitle); the font family covers
// the Myanmar script.
Theme lightTheme();

// Font families tried in order: the bundled "Myanmar" family first, then
// system families with Myanmar glyphs.
QStringList themeFontFamilies();

}  // namespace stocura
