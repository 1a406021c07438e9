/*
 * Renders an asset into a transparent pixmap of the requested logical size at the given pixel
 * ratio. The bytes come from the asset bundle provider. Names ending in ".svg" (any case) are
 * drawn by QSvgRenderer at the target size, and every other name is decoded as a bitmap. Both are
 * fitted with aspect kept and centred. An empty size, a load exception (logged), an invalid SVG or
 * an undecodable image all return the pixmap still transparent.
 */
#include "core/widget/asset_picture.h"

#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QSvgRenderer>

#include "async/detached.h"
#include "core/service/asset_bundle.h"

Q_LOGGING_CATEGORY(lcAssetPicture, "stocura.assets")

namespace stocura {

QPixmap assetPicture(const QString& asset, QSize size, qreal dpr) {
    // The buffer is in device pixels, but setting the ratio makes painting logical, so the box
    // below uses `size`: 24x24 at ratio 2 gives a 48x48 buffer painted in 24x24 units.
    QPixmap pixmap(size * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    if (size.isEmpty()) return pixmap;
    QByteArray bytes;
    try {
        bytes = read(assetBundleProvider)->load(asset);
    } catch (...) {
        qCWarning(lcAssetPicture).noquote() << describeException(std::current_exception());
        return pixmap;
    }
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(QPointF(0, 0), QSizeF(size));
    if (asset.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(bytes);
        if (!renderer.isValid()) return pixmap;
        QSizeF natural = renderer.defaultSize();
        // An SVG with no default size fills the whole box.
        if (natural.isEmpty()) natural = box.size();
        // For example, a 100x50 SVG in a 24x24 box fits to 24x12, with its top left at (0, 6).
        const QSizeF fitted = natural.scaled(box.size(), Qt::KeepAspectRatio);
        renderer.render(&painter, QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted));
    } else {
        const QImage image = QImage::fromData(bytes);
        if (image.isNull()) return pixmap;
        const QSizeF fitted = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), image);
    }
    return pixmap;
}

}  // namespace stocura
