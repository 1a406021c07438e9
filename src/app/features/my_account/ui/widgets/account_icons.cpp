/*
 * Renders the account pages' icons from inline SVG sources. Each enum value maps to a fixed
 * document on a 24 x 24 view box, which is rasterised into a transparent pixmap at the requested
 * logical size and device pixel ratio and then recoloured to a single tint. Filled shapes rely on
 * SVG's default black fill, and outlined ones set a black stroke with no fill. Only the alpha of
 * what is drawn matters, because the colour is replaced afterwards. A new renderer is built on
 * every call and nothing is cached.
 */
#include "features/my_account/ui/widgets/account_icons.h"

#include <QPainter>
#include <QSvgRenderer>

namespace stocura::account {

namespace {

// Every shape is drawn in black on a 24 x 24 grid and tinted when rendered.
const char* svgOf(AccountIcon icon) {
    // Each case returns a raw string literal with static storage, so the returned pointer stays
    // valid after the call.
    switch (icon) {
    case AccountIcon::person:
        // The "svg" raw-string delimiter lets the literals hold double quotes without escaping.
        return R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><circle cx="12" cy="8" r="4.2"/><path d="M3.5 20.5c0-4.4 3.8-7.2 8.5-7.2s8.5 2.8 8.5 7.2z"/></svg>)svg";
    case AccountIcon::edit:
        return R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M4 16.8V20h3.2l9.4-9.4-3.2-3.2zM19.7 7.5a1 1 0 0 0 0-1.4l-1.8-1.8a1 1 0 0 0-1.4 0l-1.6 1.6 3.2 3.2z"/></svg>)svg";
    case AccountIcon::editPersonal:
        return R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><circle cx="9" cy="7.5" r="3.6"/><path d="M2 19c0-3.6 3.1-6 7-6 1.6 0 3 .4 4.2 1.1L10.4 17l-.5 2z"/><path d="M12.5 21v-2.4l6.2-6.2 2.4 2.4-6.2 6.2zM19.6 11.5l1.2-1.2a.8.8 0 0 1 1.1 0l1.3 1.3a.8.8 0 0 1 0 1.1l-1.2 1.2z"/></svg>)svg";
    case AccountIcon::devices:
        return R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M8 2h8a2 2 0 0 1 2 2v16a2 2 0 0 1-2 2H8a2 2 0 0 1-2-2V4a2 2 0 0 1 2-2zm0 3v10h8V5zm4 12.2a1.3 1.3 0 1 0 0 2.6 1.3 1.3 0 0 0 0-2.6z"/></svg>)svg";
    case AccountIcon::antenna:
        // A source may mix stroked and filled parts, as here; after tinting, every drawn part
        // takes the same colour.
        return R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path fill="none" stroke="#000" stroke-width="2" stroke-linecap="round" d="M7.8 14.2a6 6 0 0 1 0-8.4M16.2 5.8a6 6 0 0 1 0 8.4M4.9 17.1a10 10 0 0 1 0-14.2M19.1 2.9a10 10 0 0 1 0 14.2"/><circle cx="12" cy="10" r="2.2"/><path d="M11 12h2l2.5 10h-2l-.6-2.5h-1.8L10.5 22h-2z"/></svg>)svg";
    case AccountIcon::bluetoothSearching:
        return R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path fill="none" stroke="#000" stroke-width="2" stroke-linejoin="round" stroke-linecap="round" d="M4 7.5l9 9-4.5 4.5V3l4.5 4.5-9 9"/><path fill="none" stroke="#000" stroke-width="1.8" stroke-linecap="round" d="M16.5 9.5a3.5 3.5 0 0 1 0 5M19.2 7a7 7 0 0 1 0 10"/></svg>)svg";
    case AccountIcon::logout:
        return R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path fill="none" stroke="#000" stroke-width="2" stroke-linecap="round" stroke-linejoin="round" d="M10 4H5.5A1.5 1.5 0 0 0 4 5.5v13A1.5 1.5 0 0 0 5.5 20H10M15 8l4 4-4 4M19 12H9"/></svg>)svg";
    case AccountIcon::rightArrow:
        return R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path fill="none" stroke="#000" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round" d="M9 5l7 7-7 7"/></svg>)svg";
    case AccountIcon::upload:
        return R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path fill="none" stroke="#000" stroke-width="2" stroke-linecap="round" stroke-linejoin="round" d="M12 16V4M7 9l5-5 5 5M4 15v3.5A1.5 1.5 0 0 0 5.5 20h13a1.5 1.5 0 0 0 1.5-1.5V15"/></svg>)svg";
    case AccountIcon::camera:
        return R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M9 3h6l1.8 2.5H20a2 2 0 0 1 2 2V19a2 2 0 0 1-2 2H4a2 2 0 0 1-2-2V7.5a2 2 0 0 1 2-2h3.2zm3 5a5 5 0 1 0 0 10 5 5 0 0 0 0-10zm0 2.2a2.8 2.8 0 1 1 0 5.6 2.8 2.8 0 0 1 0-5.6z"/></svg>)svg";
    case AccountIcon::photoLibrary:
        return R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M8 2h12a2 2 0 0 1 2 2v12a2 2 0 0 1-2 2H8a2 2 0 0 1-2-2V4a2 2 0 0 1 2-2zm1 12h10l-3.3-4.4-2.5 3.2-1.7-2.1zM2 6h2v14h14v2H4a2 2 0 0 1-2-2z"/></svg>)svg";
    case AccountIcon::mail:
        return R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path fill="none" stroke="#000" stroke-width="2" stroke-linejoin="round" d="M3.5 5.5h17v13h-17zM3.5 6.5l8.5 6.5 8.5-6.5"/></svg>)svg";
    case AccountIcon::building:
        return R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M3 21V4a1 1 0 0 1 1-1h9a1 1 0 0 1 1 1v5h6a1 1 0 0 1 1 1v11h-8v-4h-4v4zm3-15v2h2V6zm4 0v2h2V6zM6 10v2h2v-2zm4 0v2h2v-2zm6 2v2h2v-2zm0 4v2h2v-2zM6 14v2h2v-2zm4 0v2h2v-2z"/></svg>)svg";
    case AccountIcon::error:
        return R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M12 2a10 10 0 1 1 0 20 10 10 0 0 1 0-20zm-1.2 5v6.5h2.4V7zm1.2 8.3a1.4 1.4 0 1 0 0 2.8 1.4 1.4 0 0 0 0-2.8z"/></svg>)svg";
    case AccountIcon::broadcast:
        return R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><circle cx="12" cy="12" r="2.4"/><path fill="none" stroke="#000" stroke-width="2" stroke-linecap="round" d="M8.2 15.8a5.4 5.4 0 0 1 0-7.6M15.8 8.2a5.4 5.4 0 0 1 0 7.6M5.3 18.7a9.5 9.5 0 0 1 0-13.4M18.7 5.3a9.5 9.5 0 0 1 0 13.4"/></svg>)svg";
    case AccountIcon::brokenImage:
        return R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path d="M5 3h14a2 2 0 0 1 2 2v6.5l-3-3-4 4-4-4-4 4-3-3V5a2 2 0 0 1 2-2zM3 13.3l3 3 4-4 4 4 4-4 3 3V19a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z"/></svg>)svg";
    case AccountIcon::openInNew:
        return R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24"><path fill="none" stroke="#000" stroke-width="2" stroke-linecap="round" stroke-linejoin="round" d="M19 14v5a1 1 0 0 1-1 1H5a1 1 0 0 1-1-1V6a1 1 0 0 1 1-1h5M14 4h6v6M20 4l-9 9"/></svg>)svg";
    }
    // Reached only for a value outside the listed cases; an empty byte array gives the renderer no
    // valid document to draw.
    return "";
}

}  // namespace

QPixmap accountIcon(AccountIcon icon, QSize size, QColor color, qreal dpr) {
    // The backing pixmap is in device pixels: 24 x 24 at dpr 2 gives 48 x 48 pixels, and setting
    // the ratio lets the painter keep working in 24 x 24 logical units.
    QPixmap pixmap(size * dpr);
    pixmap.setDevicePixelRatio(dpr);
    // Starting transparent matters because SourceIn later keeps colour only where the SVG left
    // alpha; untouched pixels must stay at zero.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer{QByteArray(svgOf(icon))};
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The view box is scaled to the whole logical rectangle, so a non-square size stretches the
    // icon.
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // With SourceIn the fill takes its colour from color and its alpha from the icon's coverage
    // times the colour's alpha; for example, an anti-aliased edge pixel at half coverage becomes
    // the tint at half opacity.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), color);
    return pixmap;
}

}  // namespace stocura::account
