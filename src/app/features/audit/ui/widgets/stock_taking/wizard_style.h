#pragma once

#include <QFont>

#include "core/utils/content_width.h"
#include "features/audit/ui/widgets/stock_list/stock_list_style.h"

// Type and widths of the mapping wizard: its texts are 2 points larger than
// the application's (the preview card keeps the application's sizes).
namespace stocura::stock_taking::wizardStyle {

inline constexpr double kBump = 2;

inline QFont font(double points, QFont::Weight weight = QFont::Normal) {
    return stock_list::style::font(points + kBump, weight);
}

// Steps are centred at these widths on wide windows.
inline constexpr ContentWidthStep kStepWidths[] = {{1400, 920}, {1100, 840}, {800, 720}};

}  // namespace stocura::stock_taking::wizardStyle
