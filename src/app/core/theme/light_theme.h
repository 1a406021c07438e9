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
inline const QColor surface{Qt::white};
inline const QColor onPrimary{Qt::white};
inline const QColor textStrong{Qt::black};          // app-bar titles
inline const QColor textDark{QRgb(0xFF2F2F2F)};     // headings on pages
inline const QColor textMuted{QRgb(0xFF575757)};    // descriptions, secondary lines
inline const QColor track{QRgb(0xFFE0E0E0)};        // inactive segments, dividers
inline const QColor success{QRgb(0xFF159160)};
}  // namespace AppColors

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
