#pragma once

#include <QSizeF>

#include <optional>

namespace stocura {

enum class ScaleKind { w, h, r, sp };

// Which design length each conversion turned into which whole pixel length,
// at the factors now and at the factors before their last change. A widget
// built before a change holds pixel lengths only; this tells which design
// length (and which kind of conversion) one came from, so it can be given
// the length it would get if built now. Fixed tables: noting allocates
// nothing.
class ScaleLog {
public:
    static constexpr int kMaxPixels = 4096;
    static void note(ScaleKind kind, double design, double scaled);
    // The design length that `kind` turned into `pixels` (rounded) while the
    // previous factors held; none when no conversion made it.
    static std::optional<double> before(ScaleKind kind, int pixels);
    // The factors changed: conversions from now on are of a new period.
    static void turn();
};

// Lengths are written for a 360 x 690 reference screen and converted with
// w (horizontal), h (vertical), r (radii, squares) and sp (font sizes). The
// factors grow slowly with the window and never fall below 1.
class ResponsiveMetrics {
public:
    static ResponsiveMetrics& instance();
    void update(QSizeF screen, QSizeF design = QSizeF(360, 690));
    void reset();

    double widthScale = 1.0;
    double heightScale = 1.0;
    double radiusScale = 1.0;
    double textScale = 1.0;
};

struct ResponsiveNum {
    static double w(double v) { return noted(ScaleKind::w, v, v * ResponsiveMetrics::instance().widthScale); }
    static double h(double v) { return noted(ScaleKind::h, v, v * ResponsiveMetrics::instance().heightScale); }
    static double r(double v) { return noted(ScaleKind::r, v, v * ResponsiveMetrics::instance().radiusScale); }
    static double sp(double v) { return noted(ScaleKind::sp, v, v * ResponsiveMetrics::instance().textScale); }
    static double of(ScaleKind kind, double v) {
        switch (kind) {
        case ScaleKind::w:
            return w(v);
        case ScaleKind::h:
            return h(v);
        case ScaleKind::r:
            return r(v);
        case ScaleKind::sp:
            return sp(v);
        }
        return v;
    }

private:
    static double noted(ScaleKind kind, double design, double scaled) {
        ScaleLog::note(kind, design, scaled);
        return scaled;
    }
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
