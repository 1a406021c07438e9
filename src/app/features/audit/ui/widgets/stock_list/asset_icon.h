#pragma once

#include <QColor>
#include <QLabel>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace stocura::stock_list {

// An asset picture (SVG or raster) drawn at `size` logical pixels and the
// given pixel ratio, tinted with `tint` when it is valid (the shape kept, the
// colour taken). Empty when the asset cannot be had.
QPixmap assetIcon(const QString& key, QSize size, QColor tint = QColor(), qreal devicePixelRatio = 2.0);

// A label showing assetIcon(key, size, tint).
QLabel* assetIconLabel(const QString& key, QSize size, QColor tint = QColor(), QWidget* parent = nullptr);

}  // namespace stocura::stock_list
