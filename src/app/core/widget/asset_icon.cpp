/*
 * Loads an asset's bytes from the bundle and draws them into a transparent pixmap of the requested
 * size. A ".svg" key is drawn as vector graphics; any other key is decoded as a raster image and
 * fitted inside. Any failure returns an empty pixmap. assetIconLabel wraps the result in a
 * fixed-size label that lets mouse events pass through.
 */
#include "core/widget/asset_icon.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "core/service/asset_bundle.h"
#include "state/provider.h"

namespace stocura {

QPixmap assetIcon(const QString& key, QSize size, QColor tint, qreal dpr) {
    QByteArray bytes;
    try {
        // Only std::exception is caught here; other exception types propagate to the caller.
        bytes = read(assetBundleProvider)->load(key);
    } catch (const std::exception&) {
        return {};
    }
    QPixmap pixmap(size * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(QPointF(0, 0), QSizeF(size));
    // The file type is chosen by the key's extension, in any letter case, not by the file's
    // content.
    if (key.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(bytes);
        if (!renderer.isValid()) return {};
        renderer.render(&painter, box);
    } else {
        const QImage image = QImage::fromData(bytes);
        if (image.isNull()) return {};
        // Example: a 100x50 image in a 24x24 box is drawn at 24x12, moved down 6 to centre it.
        const QSizeF fitted = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
        painter.drawImage(
            QRectF(QPointF((box.width() - fitted.width()) / 2, (box.height() - fitted.height()) / 2), fitted), image);
    }
    // An invalid colour, such as the default QColor(), leaves the picture's own colours.
    if (tint.isValid()) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(box, tint);
    }
    return pixmap;
}

QLabel* assetIconLabel(const QString& key, QSize size, QColor tint, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Uses the default pixel ratio of 2.0, not the ratio of the screen the label ends up on.
    label->setPixmap(assetIcon(key, size, tint));
    label->setFixedSize(size);
    // Clicks pass through to the widget underneath, such as the button that holds the icon.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace stocura
