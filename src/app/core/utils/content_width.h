#pragma once

#include <span>

namespace stocura {

// Wide windows keep a page's body in a centred column. A table maps the
// window's logical width to the column's width: the first step whose
// `minWindowWidth` the window reaches gives the width; a window narrower
// than every step uses its own width.
struct ContentWidthStep {
    double minWindowWidth;
    double contentWidth;
};

namespace ContentWidths {
// Scan, results and stock pages.
inline constexpr ContentWidthStep kWide[] = {{1400, 1100}, {1100, 980}, {900, 860}, {700, 700}};
// Account, device and reader-settings pages.
inline constexpr ContentWidthStep kNarrow[] = {{1400, 980}, {1100, 860}, {900, 760}, {700, 640}};
// Bottom sheets of the device page.
inline constexpr ContentWidthStep kSheet[] = {{1400, 920}, {1100, 820}, {900, 720}};
}  // namespace ContentWidths

// The column width for a window `windowWidth` logical pixels wide; steps
// are given from the widest window down.
double contentMaxWidth(double windowWidth, std::span<const ContentWidthStep> table = ContentWidths::kWide);

// `base` plus the centring share (windowWidth - content width) / 2, the share
// clamped to 0..9999. `base` is already scaled by the caller.
double horizontalInset(double windowWidth, double base, std::span<const ContentWidthStep> table = ContentWidths::kWide);

// The centring share alone (lists whose cards bring their own margins).
double centringInset(double windowWidth, std::span<const ContentWidthStep> table = ContentWidths::kWide);

}  // namespace stocura
