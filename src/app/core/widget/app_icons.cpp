/*
 * Keeps the icon shapes as SVG text with a 24 by 24 viewBox, drawn in black, either filled or
 * stroked with round caps. Every public function passes its source to render(). render() draws the
 * shape at the requested logical size into a pixmap of physical size, then tints it. The black
 * only marks the shape: the colour always comes from the caller. Each call parses its SVG again,
 * and nothing is cached between calls.
 */
#include "core/widget/app_icons.h"

#include <QPainter>
#include <QSvgRenderer>

namespace stocura {

namespace {

// A waste bin: lid with handle, body with three slats.
constexpr const char* kBinSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">
<path fill="#000" d="M9 2h6a1 1 0 0 1 1 1v1h4a1 1 0 1 1 0 2H4a1 1 0 1 1 0-2h4V3a1 1 0 0 1 1-1zm1 2h4V4h-4z"/>
<path fill="#000" d="M5.5 8h13l-1 12.2A2 2 0 0 1 15.5 22h-7a2 2 0 0 1-2-1.8zm4 3a.75.75 0 0 0-.75.8l.4 7a.75.75 0 0 0 1.5-.1l-.4-7A.75.75 0 0 0 9.5 11zm5 0a.75.75 0 0 0-.75.7l-.4 7a.75.75 0 0 0 1.5.1l.4-7a.75.75 0 0 0-.75-.8zM12 11a.75.75 0 0 0-.75.75v7a.75.75 0 0 0 1.5 0v-7A.75.75 0 0 0 12 11z"/>
</svg>)svg";

// Stroke-only and unfilled, so the stroke width sets how heavy the icon looks at small sizes.
constexpr const char* kCloseSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">
<path fill="none" stroke="#000" stroke-width="2.2" stroke-linecap="round" d="M6 6l12 12M18 6L6 18"/>
</svg>)svg";

// Built in the same stroked style as the close icon, with the same width and caps.
constexpr const char* kAddSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">
<path fill="none" stroke="#000" stroke-width="2.2" stroke-linecap="round" d="M12 5v14M5 12h14"/>
</svg>)svg";

// A small forward arrow head, as after a text link.
constexpr const char* kForwardArrowSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">
<path fill="none" stroke="#000" stroke-width="2.4" stroke-linecap="round" stroke-linejoin="round" d="M9 4l8 8-8 8"/>
</svg>)svg";

// Has a thinner stroke than the forward arrow above, so the two look different.
constexpr const char* kChevronRightSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">
<path fill="none" stroke="#000" stroke-width="2" stroke-linecap="round" stroke-linejoin="round" d="M9.5 6l6 6-6 6"/>
</svg>)svg";

// Two chain links.
constexpr const char* kLinkSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">
<path fill="none" stroke="#000" stroke-width="2" stroke-linecap="round" d="M10 14a4 4 0 0 0 5.7 0l3.5-3.5a4 4 0 0 0-5.7-5.7L12 6.3M14 10a4 4 0 0 0-5.7 0l-3.5 3.5a4 4 0 0 0 5.7 5.7l1.5-1.5"/>
</svg>)svg";

// A page with a folded corner and an upward arrow.
constexpr const char* kUploadFileSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">
<path fill="none" stroke="#000" stroke-width="1.8" stroke-linejoin="round" d="M6 2.9h8l4.9 4.9V20a1.1 1.1 0 0 1-1.1 1.1H6A1.1 1.1 0 0 1 4.9 20V4A1.1 1.1 0 0 1 6 2.9zM14 2.9V8h4.9"/>
<path fill="none" stroke="#000" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round" d="M12 18v-6.5M9.2 14.2L12 11.4l2.8 2.8"/>
</svg>)svg";

// Uses the heaviest stroke of these icons, 2.6, so it stays readable when small.
constexpr const char* kCheckSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">
<path fill="none" stroke="#000" stroke-width="2.6" stroke-linecap="round" stroke-linejoin="round" d="M5 12.5l4.5 4.5L19 7.5"/>
</svg>)svg";

// A pointing finger tapping.
constexpr const char* kTouchSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">
<path fill="#000" d="M10 3.5a1.5 1.5 0 0 1 3 0V11l4.3.9a2 2 0 0 1 1.6 2.2l-.6 5.2A2 2 0 0 1 16.3 21h-5.6a2 2 0 0 1-1.6-.8l-3.8-5a1.3 1.3 0 0 1 1.9-1.8L10 15.6z"/>
<path fill="none" stroke="#000" stroke-width="1.4" stroke-linecap="round" d="M7.3 6.2a4.6 4.6 0 0 1 8.4 0"/>
</svg>)svg";

// An open eye, and the same eye struck through (text hidden).
constexpr const char* kEyeSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">
<path fill="#000" d="M12 5C7 5 3 8.4 1.5 12 3 15.6 7 19 12 19s9-3.4 10.5-7C21 8.4 17 5 12 5zm0 12a5 5 0 1 1 0-10 5 5 0 0 1 0 10zm0-8a3 3 0 1 0 0 6 3 3 0 0 0 0-6z"/>
</svg>)svg";

// The eye path is repeated exactly from kEyeSvg, so the two icons line up when a field switches
// between them.
constexpr const char* kEyeOffSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">
<path fill="#000" d="M12 5C7 5 3 8.4 1.5 12 3 15.6 7 19 12 19s9-3.4 10.5-7C21 8.4 17 5 12 5zm0 12a5 5 0 1 1 0-10 5 5 0 0 1 0 10zm0-8a3 3 0 1 0 0 6 3 3 0 0 0 0-6z"/>
<path fill="none" stroke="#000" stroke-width="2.2" stroke-linecap="round" d="M3 3l18 18"/>
</svg>)svg";

// Material-style arrows: forward (right) and back (left).
constexpr const char* kArrowForwardSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">
<path fill="#000" d="M12 4l-1.41 1.41L16.17 11H4v2h12.17l-5.58 5.59L12 20l8-8z"/>
</svg>)svg";

// The filled counterpart of kArrowForwardSvg, in the same material style.
constexpr const char* kArrowBackSvg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">
<path fill="#000" d="M20 11H7.83l5.59-5.59L12 4l-8 8 8 8 1.41-1.41L7.83 13H20v-2z"/>
</svg>)svg";

// Example: a size of 24x24 at dpr 2 gives a 48x48 pixmap. With its pixel ratio set to 2 it is laid
// out as 24x24 and drawn at full resolution. QSize times a fractional ratio rounds each side, so
// 1.5 gives 36x36.
QPixmap render(const char* svg, QSize size, QColor color, qreal dpr) {
    QPixmap pixmap(size * dpr);
    pixmap.setDevicePixelRatio(dpr);
    // The pixmap must start transparent. SourceIn keeps colour only where a pixel was drawn, so
    // any leftover pixels would otherwise be tinted too.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer{QByteArray(svg)};
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The target rect is in logical units; the painter scales it by the pixmap's pixel ratio.
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // Tint: keep the shape, take the colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // SourceIn keeps each pixel's alpha, including antialiased edges, and replaces its colour with
    // `color`.
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), color);
    return pixmap;
}

}  // namespace

// Each wrapper below differs only in the SVG source it passes; size, colour and ratio are passed
// through unchanged.
QPixmap binIcon(QSize size, QColor color, qreal dpr) { return render(kBinSvg, size, color, dpr); }
QPixmap closeIcon(QSize size, QColor color, qreal dpr) { return render(kCloseSvg, size, color, dpr); }
QPixmap addIcon(QSize size, QColor color, qreal dpr) { return render(kAddSvg, size, color, dpr); }
QPixmap forwardArrowIcon(QSize size, QColor color, qreal dpr) { return render(kForwardArrowSvg, size, color, dpr); }
QPixmap chevronRightIcon(QSize size, QColor color, qreal dpr) { return render(kChevronRightSvg, size, color, dpr); }
QPixmap linkIcon(QSize size, QColor color, qreal dpr) { return render(kLinkSvg, size, color, dpr); }
QPixmap uploadFileIcon(QSize size, QColor color, qreal dpr) { return render(kUploadFileSvg, size, color, dpr); }
QPixmap checkIcon(QSize size, QColor color, qreal dpr) { return render(kCheckSvg, size, color, dpr); }
QPixmap touchIcon(QSize size, QColor color, qreal dpr) { return render(kTouchSvg, size, color, dpr); }
QPixmap eyeIcon(QSize size, QColor color, qreal dpr) { return render(kEyeSvg, size, color, dpr); }
QPixmap eyeOffIcon(QSize size, QColor color, qreal dpr) { return render(kEyeOffSvg, size, color, dpr); }
QPixmap arrowForwardIcon(QSize size, QColor color, qreal dpr) { return render(kArrowForwardSvg, size, color, dpr); }
QPixmap arrowBackIcon(QSize size, QColor color, qreal dpr) { return render(kArrowBackSvg, size, color, dpr); }

}  // namespace stocura
