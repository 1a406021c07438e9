#pragma once

#include <QFont>

#include <optional>

namespace stocura {

// The named lengths and text styles of the visual language. Lengths are in
// design units: convert them with the size scaling (spacing and widths with
// w, heights with h, radii with r); text styles come out already scaled.

namespace AppSpacing {
inline constexpr double xxs = 2;
inline constexpr double xs = 4;
inline constexpr double s = 8;
inline constexpr double m = 12;
inline constexpr double l = 16;
inline constexpr double xl = 24;
inline constexpr double xxl = 32;
// Inset of page content from the window's sides.
inline constexpr double page = 16;
}  // namespace AppSpacing

namespace AppRadius {
inline constexpr double image = 12;
inline constexpr double button = 12;
inline constexpr double card = 12;
inline constexpr double sheet = 20;
}  // namespace AppRadius

namespace AppSizes {
inline constexpr double appBarHeight = 56;
inline constexpr double buttonHeight = 48;
inline constexpr double iconSize = 24;
}  // namespace AppSizes

// The text styles of the theme, by role (design font sizes in brackets).
enum class TextStyle {
    headlineMedium,  // 28, page titles of the first-run flow
    headlineSmall,   // 24
    titleLarge,      // 22
    titleMedium,     // 16, weight 500
    bodyLarge,       // 16
    bodyMedium,      // 14 (the theme draws it in the secondary colour)
    bodySmall,       // 12
    labelLarge,      // 14, weight 500
    appBarTitle,     // 20, bold
};

// The theme's font for `style`, scaled by the text factor; `weight`
// replaces the style's own weight when given.
QFont textFont(TextStyle style, std::optional<QFont::Weight> weight = std::nullopt);
// The theme's font at a design size outside the named styles (a page's own
// named constant), scaled by the text factor.
QFont textFont(double designSize, QFont::Weight weight = QFont::Normal);

}  // namespace stocura
