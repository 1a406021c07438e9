/*
 * Picks the column width from a step table and derives the side insets. For a 1000-wide window and
 * kWide, 1400 and 1100 fail and 900 gives 860, so the inset is (1000-860)/2 = 70.
 */
#include "core/utils/content_width.h"

#include <algorithm>

namespace stocura {

double contentMaxWidth(double windowWidth, std::span<const ContentWidthStep> table) {
    for (const ContentWidthStep& step : table) {
        if (windowWidth >= step.minWindowWidth) return step.contentWidth;
    }
    return windowWidth;
}

double centringInset(double windowWidth, std::span<const ContentWidthStep> table) {
    return std::clamp((windowWidth - contentMaxWidth(windowWidth, table)) / 2, 0.0, 9999.0);
}

double horizontalInset(double windowWidth, double base, std::span<const ContentWidthStep> table) {
    return base + centringInset(windowWidth, table);
}

}  // namespace stocura
