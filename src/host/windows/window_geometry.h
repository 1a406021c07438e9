#pragma once

namespace stocura::host {

struct WindowGeometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowGeometry&) const = default;
};

// Origin and size given in pixels at 96 DPI, scaled to the monitor's DPI;
// each product truncated toward zero.
WindowGeometry ScaleWindowGeometry(int x, int y, int width, int height, unsigned dpi);

}  // namespace stocura::host
