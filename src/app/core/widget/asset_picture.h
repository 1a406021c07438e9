#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace stocura {

// An asset picture (SVG or bitmap, from assetBundleProvider) drawn into
// `size`, scaled to fit and centred, at the screen's pixel ratio. SVGs are
// drawn at the size asked, so small icons stay sharp (AssetImage decodes a
// bitmap once and scales it). A missing or unreadable asset gives a
// transparent picture.
QPixmap assetPicture(const QString& asset, QSize size, qreal devicePixelRatio = 1.0);

}  // namespace stocura
