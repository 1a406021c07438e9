/*
 * Turns built-in outline SVGs into pixmaps in any colour, and draws asset SVGs in their own
 * colours. resultIcon renders the chosen outline at the requested logical size into a pixmap sized
 * for the device pixel ratio, then recolours everything it drew. The filled-disc icon gets a white
 * tick painted on top afterwards. assetSvg loads the bytes through the asset bundle provider and
 * renders them unchanged.
 */
#include "features/audit/ui/widgets/results/result_icons.h"

#include <QPainter>
#include <QSvgRenderer>

#include "core/service/asset_bundle.h"
#include "state/provider.h"

namespace stocura::results {

namespace {

// Every outline is drawn in black on a 24 by 24 view box; the visible colour never comes from
// here, since resultIcon replaces it.
const char* svgOf(ResultIcon icon) {
    switch (icon) {
    case ResultIcon::checkBoxOutline:
        return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><rect x="4" y="4" width="16" height="16" rx="2" fill="none" stroke="#000" stroke-width="2"/><path d="M8 12.5l3 3 5-6" fill="none" stroke="#000" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/></svg>)";
    case ResultIcon::locationPin:
        return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M12 2.5a6.5 6.5 0 0 0-6.5 6.5c0 4.9 6.5 12.5 6.5 12.5s6.5-7.6 6.5-12.5A6.5 6.5 0 0 0 12 2.5z" fill="none" stroke="#000" stroke-width="2"/><circle cx="12" cy="9" r="2.3" fill="none" stroke="#000" stroke-width="2"/></svg>)";
    case ResultIcon::chevronRight:
        return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M9 5l7 7-7 7" fill="none" stroke="#000" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/></svg>)";
    case ResultIcon::arrowDown:
        return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M6 9l6 6 6-6" fill="none" stroke="#000" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/></svg>)";
    case ResultIcon::arrowForward:
        return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M4 12h15M13 6l6 6-6 6" fill="none" stroke="#000" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/></svg>)";
    case ResultIcon::saveAlt:
        return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M12 4v10M7.5 10l4.5 4.5 4.5-4.5M4 14v5h16v-5" fill="none" stroke="#000" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/></svg>)";
    case ResultIcon::logout:
        return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M10 4H5v16h5M14 8l4 4-4 4M18 12H9" fill="none" stroke="#000" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/></svg>)";
    case ResultIcon::warning:
        return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M12 3L2 20.5h20z" fill="none" stroke="#000" stroke-width="2" stroke-linejoin="round"/><path d="M12 9.5v5" stroke="#000" stroke-width="2" stroke-linecap="round"/><circle cx="12" cy="17.3" r="1.2" fill="#000"/></svg>)";
    case ResultIcon::error:
        return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><circle cx="12" cy="12" r="9.5" fill="none" stroke="#000" stroke-width="2"/><path d="M12 7v6" stroke="#000" stroke-width="2" stroke-linecap="round"/><circle cx="12" cy="16.5" r="1.2" fill="#000"/></svg>)";
    case ResultIcon::checkCircle:
        return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><circle cx="12" cy="12" r="10" fill="#000"/></svg>)";
    }
    // Reached only for a value outside the listed ones, and gives an empty document.
    return "";
}

}  // namespace

QPixmap resultIcon(ResultIcon icon, QSize size, QColor color, qreal dpr) {
    // The backing store is in device pixels while the painting is in logical ones: a 24 by 24 icon
    // at ratio 2 gets a 48 by 48 pixmap, and the renderer still targets a 24 by 24 rect.
    QPixmap pixmap(size * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer{QByteArray(svgOf(icon))};
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // SourceIn keeps only the alpha of what the outline drew and replaces its colour, so the fill
    // below tints the strokes and leaves the transparent rest untouched.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), color);
    if (icon == ResultIcon::checkCircle) {
        // The tick stays white on the coloured disc.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        QSvgRenderer tick{QByteArray(
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M7.5 12.5l3 3 6-6.5" fill="none" stroke="#fff" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/></svg>)")};
        tick.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return pixmap;
}

QPixmap assetSvg(const QString& key, QSize size, qreal dpr) {
    QPixmap pixmap(size * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QByteArray bytes;
    try {
        bytes = read(assetBundleProvider)->load(key);
    } catch (const std::exception&) {
        return pixmap;
    }
    QSvgRenderer renderer(bytes);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

}  // namespace stocura::results
