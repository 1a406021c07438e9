#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace stocura {

// An asset picture (SVG or raster) drawn at `size` logical pixels and the
// given pixel ratio, for icons of buttons, labels and list rows: an SVG
// drawn at that size, a raster picture fitted inside it with its aspect
// kept. Tinted with `tint` when it is valid (the shape kept, the colour
// taken). Empty when the asset cannot be had. A picture on its own is an
// AssetImage.
QPixmap assetIcon(const QString& key, QSize size, QColor tint = QColor(), qreal devicePixelRatio = 2.0);

// A label showing assetIcon(key, size, tint).
QLabel* assetIconLabel(const QString& key, QSize size, QColor tint = QColor(), QWidget* parent = nullptr);

}  // namespace stocura
