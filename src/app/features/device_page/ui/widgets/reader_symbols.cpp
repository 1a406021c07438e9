/*
 * Draws the symbols of the reader pages and builds their text labels. Each symbol is an SVG
 * fragment in a 24 x 24 view box, drawn in black with some white details. readerSymbol wraps the
 * fragment into a document, renders it at the asked size and pixel ratio, then repaints every
 * visible pixel: dark ones take the asked colour, light ones turn white. readerLabel gives a plain
 * label a scaled pixel font size, a weight and a text colour.
 */
#include "features/device_page/ui/widgets/reader_symbols.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

#include "core/widget/page_layout.h"
#include "core/widget/plain_text.h"

namespace stocura {

namespace {

// Renders in physical pixels but keeps the logical size: a 24 x 24 symbol at ratio 2 becomes a 48
// x 48 pixmap that draws as 24 x 24.
QPixmap render(QSvgRenderer& svg, QSize size, qreal dpr) {
    QPixmap pixmap(size * dpr);
    pixmap.setDevicePixelRatio(dpr);
    // A new pixmap's contents are undefined, so it is cleared first; everything outside the shapes
    // must keep alpha 0.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

// Every fragment draws its shapes in black and uses #fff only for marks that must stay light on a
// filled shape; the recolouring in readerSymbol depends on that split.
const char* symbolPath(ReaderSymbol symbol) {
    switch (symbol) {
    case ReaderSymbol::bluetooth:
        return R"(<path d="M6 7l11 10-5 5V2l5 5L6 17" fill="none" stroke="#000" stroke-width="2" stroke-linejoin="round"/>)";
    case ReaderSymbol::bluetoothConnected:
        return R"(<path d="M7 7l10 10-5 5V2l5 5L7 17" fill="none" stroke="#000" stroke-width="2" stroke-linejoin="round"/><circle cx="3.5" cy="12" r="1.6"/><circle cx="20.5" cy="12" r="1.6"/>)";
    case ReaderSymbol::bluetoothDisabled:
        return R"(<path d="M7 7l10 10-5 5V2l5 5L7 17" fill="none" stroke="#000" stroke-width="2" stroke-linejoin="round"/><path d="M3 3l18 18" stroke="#000" stroke-width="2"/>)";
    case ReaderSymbol::refresh:
        return R"(<path d="M19 12a7 7 0 1 1-2.05-4.95" fill="none" stroke="#000" stroke-width="2.2" stroke-linecap="round"/><path d="M20 3v6h-6z"/>)";
    case ReaderSymbol::download:
        return R"(<path d="M12 3v12M7 10l5 5 5-5" fill="none" stroke="#000" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/><path d="M4 19h16" stroke="#000" stroke-width="2.2" stroke-linecap="round"/>)";
    case ReaderSymbol::restore:
        return R"(<path d="M5 12a7 7 0 1 0 2.05-4.95" fill="none" stroke="#000" stroke-width="2.2" stroke-linecap="round"/><path d="M4 3v6h6z"/><path d="M12 8v4l3 2" fill="none" stroke="#000" stroke-width="2" stroke-linecap="round"/>)";
    case ReaderSymbol::sync:
        return R"(<path d="M5 11a7 7 0 0 1 12-4M19 13a7 7 0 0 1-12 4" fill="none" stroke="#000" stroke-width="2.2" stroke-linecap="round"/><path d="M19 3v5h-5zM5 21v-5h5z"/>)";
    case ReaderSymbol::time:
        return R"(<circle cx="12" cy="12" r="9" fill="none" stroke="#000" stroke-width="2"/><path d="M12 7v5l3.5 2" fill="none" stroke="#000" stroke-width="2" stroke-linecap="round"/>)";
    case ReaderSymbol::nfc:
        return R"(<rect x="3" y="3" width="18" height="18" rx="3" fill="none" stroke="#000" stroke-width="2"/><path d="M8 16V8l8 8V8" fill="none" stroke="#000" stroke-width="2" stroke-linejoin="round"/>)";
    case ReaderSymbol::codeScanner:
        return R"(<path d="M3 8V4h4M17 4h4v4M21 16v4h-4M7 20H3v-4" fill="none" stroke="#000" stroke-width="2"/><path d="M7 8v8M10 8v8M13 8v8M16 8v8" stroke="#000" stroke-width="1.6"/>)";
    case ReaderSymbol::checkCircle:
        return R"(<circle cx="12" cy="12" r="10"/><path d="M7 12.5l3.2 3.2L17 9" fill="none" stroke="#fff" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/>)";
    case ReaderSymbol::cancelCircle:
        return R"(<circle cx="12" cy="12" r="10"/><path d="M8.5 8.5l7 7M15.5 8.5l-7 7" stroke="#fff" stroke-width="2.2" stroke-linecap="round"/>)";
    case ReaderSymbol::expandMore:
        return R"(<path d="M6 9l6 6 6-6" fill="none" stroke="#000" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/>)";
    case ReaderSymbol::expandLess:
        return R"(<path d="M6 15l6-6 6 6" fill="none" stroke="#000" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/>)";
    }
    return "";
}

}  // namespace

QPixmap readerSymbol(ReaderSymbol symbol, QSize size, QColor color, qreal dpr) {
    QByteArray svg = QByteArrayLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24">)");
    svg += symbolPath(symbol);
    svg += "</svg>";
    QSvgRenderer renderer(svg);
    QPixmap pixmap = render(renderer, size, dpr);
    // Recolour the black strokes and fills; white details become see-through
    // only where the symbol has them (check and cross marks keep contrast).
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Pixels are premultiplied, so qGray divided by alpha gives the unpremultiplied lightness. A
    // half-covered black edge (0, 0, 0, 128) gives 0 and takes `color`; a half-covered white mark
    // (128, 128, 128, 128) gives 128 * 255 / 128 = 255 and becomes white.
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int a = qAlpha(p);
            // Fully transparent pixels are left untouched.
            if (a == 0) continue;
            const int lightness = qGray(p) * 255 / std::max(1, a);
            const QColor target = lightness > 128 ? QColor(Qt::white) : color;
            // The coverage is kept and scaled by the target's alpha, so antialiased edges stay
            // soft and a half-transparent `color` yields a half-transparent symbol; the result is
            // premultiplied again to match the image format.
            line[x] = qPremultiply(qRgba(target.red(), target.green(), target.blue(), a * target.alpha() / 255));
        }
    }
    QPixmap out = QPixmap::fromImage(image);
    // The pixmap made from the image gets the ratio set again, so it keeps drawing at the logical
    // size.
    out.setDevicePixelRatio(dpr);
    return out;
}

QLabel* readerLabel(const QString& text, double fontSize, QFont::Weight weight, QColor color, QWidget* parent) {
    auto* label = plainLabel(text, parent);
    QFont font = label->font();
    // The size is set in pixels from scaledSp, so it follows the app's scaling rather than a point
    // size.
    font.setPixelSize(scaledSp(fontSize));
    font.setWeight(weight);
    label->setFont(font);
    QPalette palette = label->palette();
    // QLabel draws its text in the WindowText palette role, so this sets the text colour without a
    // style sheet.
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

}  // namespace stocura
