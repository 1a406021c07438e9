#pragma once

#include <QByteArray>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <optional>

namespace stocura {

// The bytes of an application asset by its name ("assets/svgs/Close.svg");
// none when it is missing.
std::optional<QByteArray> readAssetBytes(const QString& asset);

// An asset picture (SVG or bitmap) drawn into `size`, scaled to fit and
// centred, at the screen's pixel ratio. A missing or unreadable asset gives
// a transparent picture.
QPixmap assetPicture(const QString& asset, QSize size, qreal devicePixelRatio = 1.0);

}  // namespace stocura
