/*
 * Maps each named text style to its design size and weight, then builds the theme font at that
 * size, scaled by the text factor.
 */
#include "core/theme/app_style.h"

#include <cmath>

#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"

namespace stocura {

namespace {
struct StyleSpec {
    double size;
    QFont::Weight weight;
};

StyleSpec specOf(TextStyle style) {
    switch (style) {
    case TextStyle::headlineMedium:
        return {28, QFont::Normal};
    case TextStyle::headlineSmall:
        return {24, QFont::Normal};
    case TextStyle::titleLarge:
        return {22, QFont::Normal};
    case TextStyle::titleMedium:
        return {16, QFont::Medium};
    case TextStyle::bodyLarge:
        return {16, QFont::Normal};
    case TextStyle::bodyMedium:
        return {14, QFont::Normal};
    case TextStyle::bodySmall:
        return {12, QFont::Normal};
    case TextStyle::labelLarge:
        return {14, QFont::Medium};
    case TextStyle::appBarTitle:
        return {20, QFont::Bold};
    }
    // Reached only for a value outside the listed styles, which gets bodyMedium's size and weight.
    return {14, QFont::Normal};
}
}  // namespace

QFont textFont(TextStyle style, std::optional<QFont::Weight> weight) {
    const StyleSpec spec = specOf(style);
    return textFont(spec.size, weight.value_or(spec.weight));
}

QFont textFont(double designSize, QFont::Weight weight) {
    QFont font;
    font.setFamilies(themeFontFamilies());
    // The size is rounded to whole pixels and kept at 1 or more, because a pixel size must be
    // positive: a scaled size of 0.4 rounds to 0 and becomes 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(ResponsiveNum::sp(designSize)))));
    font.setWeight(weight);
    return font;
}

}  // namespace stocura
