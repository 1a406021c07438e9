#pragma once

#include <QColor>
#include <QFont>

#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"

// Colours and type of the stock list screens, in one place.
namespace stocura::stock_list::style {

inline const QColor kBlue = AppColors::primary;
inline const QColor kChipGrey{QRgb(0xFFF1F1F1)};
inline const QColor kRemoveRed{QRgb(0xFFBD0000)};
inline const QColor kBadgeRed{QRgb(0xFFE53935)};
inline const QColor kLightRed{QRgb(0xFFFDECEC)};
inline const QColor kBorder{QRgb(0xFFE0E0E0)};
inline const QColor kPlaceholder{QRgb(0xFFEEEEEE)};
inline const QColor kGreyText{QRgb(0xFF8E8E93)};
inline const QColor kDarkText{QRgb(0xFF1C1C1E)};
inline const QColor kBanner{QRgb(0xFFE8F1FF)};

// A font of the theme's family at `points` design points (scaled) and weight.
inline QFont font(double points, QFont::Weight weight = QFont::Normal) {
    QFont f;
    f.setFamilies(themeFontFamilies());
    f.setPixelSize(qRound(ResponsiveNum::sp(points) * 1.0));
    f.setWeight(weight);
    return f;
}

inline int w(double v) { return qRound(ResponsiveNum::w(v)); }
inline int h(double v) { return qRound(ResponsiveNum::h(v)); }
inline int r(double v) { return qRound(ResponsiveNum::r(v)); }

}  // namespace stocura::stock_list::style
