#include "core/widget/asset_picture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace stocura {

namespace {

// The engine's asset folder: data/engine_assets beside the program, or the
// folder named by STOCURA_ASSETS_DIR.
QString assetsRoot() {
    const QString fromEnvironment = qEnvironmentVariable("STOCURA_ASSETS_DIR");
    if (!fromEnvironment.isEmpty()) return fromEnvironment;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data/engine_assets");
}

}  // namespace

std::optional<QByteArray> readAssetBytes(const QString& asset) {
    QString relative = asset;
    if (relative.startsWith(QLatin1String("assets/"))) relative = relative.mid(7);
    if (relative.contains(QLatin1String(".."))) return std::nullopt;
    QFile file(QDir(assetsRoot()).filePath(relative));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

QPixmap assetPicture(const QString& asset, QSize size, qreal dpr) {
    QPixmap pixmap(size * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    const std::optional<QByteArray> bytes = readAssetBytes(asset);
    if (!bytes || size.isEmpty()) return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box(QPointF(0, 0), QSizeF(size));
    if (asset.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(*bytes);
        if (!renderer.isValid()) return pixmap;
        QSizeF natural = renderer.defaultSize();
        if (natural.isEmpty()) natural = box.size();
        const QSizeF fitted = natural.scaled(box.size(), Qt::KeepAspectRatio);
        renderer.render(&painter, QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted));
    } else {
        const QImage image = QImage::fromData(*bytes);
        if (image.isNull()) return pixmap;
        const QSizeF fitted = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), image);
    }
    return pixmap;
}

}  // namespace stocura
