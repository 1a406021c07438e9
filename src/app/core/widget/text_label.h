#pragma once

#include <QColor>
#include <QLabel>

#include <optional>

#include "core/theme/app_style.h"

namespace stocura {

struct TextLabelOptions {
    QColor color{};                         // invalid: the theme's text colour
    std::optional<QFont::Weight> weight{};  // none: the style's weight
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wrap = true;
    // Other than none: one line cut with an ellipsis there (an ElidedLabel).
    Qt::TextElideMode elide = Qt::ElideNone;
};

// A label in one of the theme's text styles (scaled), the way pages write
// text: textLabel("Ready", TextStyle::headlineSmall, {.color = AppColors::textDark}).
// The text is shown as written, never read as markup (see plain_text.h).
QLabel* textLabel(const QString& text, TextStyle style, TextLabelOptions options = {}, QWidget* parent = nullptr);
// The same at a design font size outside the named styles (a page's own
// named constant); the weight is normal unless the options give one.
QLabel* textLabel(const QString& text, double designSize, TextLabelOptions options = {}, QWidget* parent = nullptr);

}  // namespace stocura
