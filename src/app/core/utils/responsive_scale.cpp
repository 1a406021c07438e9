#include "core/utils/responsive_scale.h"

#include <algorithm>

namespace stocura {

ResponsiveMetrics& ResponsiveMetrics::instance() {
    static ResponsiveMetrics metrics;
    return metrics;
}

void ResponsiveMetrics::update(QSizeF screen, QSizeF design) {
    const double W = screen.width();
    const double H = screen.height();
    widthScale = std::clamp((W / design.width() - 1) * 0.3 + 1, 1.0, 1.35);
    heightScale = std::clamp((H / design.height() - 1) * 0.3 + 1, 1.0, 1.35);
    radiusScale = std::clamp(std::min(widthScale, heightScale), 1.0, 2.0);
    const double t = std::clamp(std::min(W, H) / 390.0, 1.0, 1.8);
    textScale = std::clamp((t - 1) * 0.25 + 1, 1.0, 1.22);
}

}  // namespace stocura
