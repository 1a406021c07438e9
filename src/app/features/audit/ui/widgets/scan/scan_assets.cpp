/*
 * Loads an asset by key from the asset bundle and draws it into a transparent image of the
 * requested size times the pixel ratio. Keys ending in .svg are rendered by QSvgRenderer; others
 * are decoded and scaled.
 */
#include "features/audit/ui/widgets/scan/scan_assets.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "core/service/asset_bundle.h"

namespace stocura {

QPixmap assetPixmap(const QString& key, QSize size, qreal devicePixelRatio) {
    QByteArray bytes;
    try {
        bytes = read(assetBundleProvider)->load(key);
    } catch (...) {
        return {};
    }
    // For example, 20×20 at ratio 2 gives a 40×40 pixel image.
    const QSize pixels = size * devicePixelRatio;
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (key.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer renderer(bytes);
        if (!renderer.isValid()) return {};
        QPainter painter(&image);
        renderer.render(&painter);
    } else {
        QImage source;
        if (!source.loadFromData(bytes)) return {};
        // Keeps the aspect ratio, so a non-square source comes out smaller on one side and
        // replaces the transparent fill.
        image = source.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // With the ratio set, the 40×40 pixmap reports the logical size 20×20 to layouts.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

}  // namespace stocura
