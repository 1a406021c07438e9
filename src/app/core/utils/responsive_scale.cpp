/*
 * Computes the scale factors from the window size and keeps a record of recent conversions.
 * update() and reset() replace the factors and begin a new period whenever any factor changes.
 * ScaleLog keeps two alternating tables indexed by the parity of the period. Each entry carries
 * its period, so a stale table never needs clearing.
 */
#include "core/utils/responsive_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace stocura {

// A function-local static: one shared instance, created on first use.
ResponsiveMetrics& ResponsiveMetrics::instance() {
    static ResponsiveMetrics metrics;
    return metrics;
}

namespace {

// The design length is stored as a float to keep the tables small.
struct Noted {
    float design = 0;
    std::uint32_t period = 0;  // 0: never noted
};

// Two periods (now and before the last change), each a table per kind of
// conversion indexed by the pixel length made.
Noted notes[2][4][ScaleLog::kMaxPixels];
// From 2: the previous period is never 0, the mark of a slot never noted.
std::uint32_t period = 2;

// The table is chosen by p & 1, so the current and previous periods alternate. After turn(), the
// table from two periods back becomes current, and its old entries fail the period check.
Noted& slot(std::uint32_t p, ScaleKind kind, int pixels) { return notes[p & 1][static_cast<int>(kind)][pixels]; }

}  // namespace

// Example: design 12 at a factor of 1.3 gives 15.6, which is noted in slot 16. A later conversion
// that lands on 16 overwrites the entry.
void ScaleLog::note(ScaleKind kind, double design, double scaled) {
    if (!std::isfinite(scaled)) return;
    const long pixels = std::lround(scaled);
    if (pixels < 0 || pixels >= kMaxPixels) return;
    slot(period, kind, static_cast<int>(pixels)) = {static_cast<float>(design), period};
}

std::optional<double> ScaleLog::before(ScaleKind kind, int pixels) {
    if (pixels < 0 || pixels >= kMaxPixels) return std::nullopt;
    const Noted& n = slot(period - 1, kind, pixels);
    // This tag check rejects entries left from two periods back, which share the same parity slot.
    if (n.period != period - 1) return std::nullopt;
    return n.design;
}

void ScaleLog::turn() { ++period; }

// The period turns only when a factor actually changes. Repeated resets therefore keep the
// previous table readable.
void ResponsiveMetrics::reset() {
    const bool changed = widthScale != 1.0 || heightScale != 1.0 || radiusScale != 1.0 || textScale != 1.0;
    widthScale = heightScale = radiusScale = textScale = 1.0;
    if (changed) ScaleLog::turn();
}

// Example: a width of 720 against a design of 360 gives (2 - 1) * 0.3 + 1 = 1.3. A width of 900
// gives 1.45, which is clamped to 1.35. A short side of 780 gives t = 2, clamped to 1.8, so
// textScale = 0.8 * 0.25 + 1 = 1.2.
void ResponsiveMetrics::update(QSizeF screen, QSizeF design) {
    // The factors are copied first, so the comparison below can tell whether anything changed.
    const ResponsiveMetrics before = *this;
    const double W = screen.width();
    const double H = screen.height();
    widthScale = std::clamp((W / design.width() - 1) * 0.3 + 1, 1.0, 1.35);
    heightScale = std::clamp((H / design.height() - 1) * 0.3 + 1, 1.0, 1.35);
    radiusScale = std::clamp(std::min(widthScale, heightScale), 1.0, 2.0);
    const double t = std::clamp(std::min(W, H) / 390.0, 1.0, 1.8);
    textScale = std::clamp((t - 1) * 0.25 + 1, 1.0, 1.22);
    if (widthScale != before.widthScale || heightScale != before.heightScale || radiusScale != before.radiusScale ||
        textScale != before.textScale)
        ScaleLog::turn();
}

}  // namespace stocura
