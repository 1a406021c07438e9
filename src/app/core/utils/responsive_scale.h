#pragma once

#include <QSizeF>

namespace stocura {

// Lengths are written for a 360 x 690 reference screen and converted with
// w (horizontal), h (vertical), r (radii, squares) and sp (font sizes). The
// factors grow slowly with the window and never fall below 1.
class ResponsiveMetrics {
public:
    static ResponsiveMetrics& instance();
    void update(QSizeF screen, QSizeF design = QSizeF(360, 690));
    void reset() { widthScale = heightScale = radiusScale = textScale = 1.0; }

    double widthScale = 1.0;
    double heightScale = 1.0;
    double radiusScale = 1.0;
    double textScale = 1.0;
};

struct ResponsiveNum {
    static double w(double v) { return v * ResponsiveMetrics::instance().widthScale; }
    static double h(double v) { return v * ResponsiveMetrics::instance().heightScale; }
    static double r(double v) { return v * ResponsiveMetrics::instance().radiusScale; }
    static double sp(double v) { return v * ResponsiveMetrics::instance().textScale; }
};

namespace scale_literals {
inline double operator""_w(long double v) { return ResponsiveNum::w(static_cast<double>(v)); }
inline double operator""_w(unsigned long long v) { return ResponsiveNum::w(static_cast<double>(v)); }
inline double operator""_h(long double v) { return ResponsiveNum::h(static_cast<double>(v)); }
inline double operator""_h(unsigned long long v) { return ResponsiveNum::h(static_cast<double>(v)); }
inline double operator""_r(long double v) { return ResponsiveNum::r(static_cast<double>(v)); }
inline double operator""_r(unsigned long long v) { return ResponsiveNum::r(static_cast<double>(v)); }
inline double operator""_sp(long double v) { return ResponsiveNum::sp(static_cast<double>(v)); }
inline double operator""_sp(unsigned long long v) { return ResponsiveNum::sp(static_cast<double>(v)); }
}  // namespace scale_literals

}  // namespace stocura
