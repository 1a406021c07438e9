/*
 * Scales 96-DPI pixel values by dpi/96; at 120 DPI an x of 10 becomes 12.5, truncated to 12.
 */
#include "window_geometry.h"

namespace stocura::host {

WindowGeometry ScaleWindowGeometry(int x, int y, int width, int height, unsigned dpi) {
    const double factor = static_cast<double>(dpi) / 96.0;
    return {static_cast<int>(x * factor), static_cast<int>(y * factor), static_cast<int>(width * factor),
            static_cast<int>(height * factor)};
}

}  // namespace stocura::host
