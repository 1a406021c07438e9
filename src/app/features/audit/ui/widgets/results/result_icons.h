#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace stocura::results {

// Icons of the results page and its sheets, drawn from built-in outlines in
// any colour.
enum class ResultIcon {
    checkBoxOutline,  // view selector: all items
    locationPin,      // view selector: locations
    chevronRight,
    arrowDown,
    arrowForward,
    saveAlt,
    logout,
    warning,
    error,
    checkCircle,
};

QPixmap resultIcon(ResultIcon icon, QSize size, QColor color, qreal devicePixelRatio = 1.0);

// An SVG of the application's assets ("assets/svgs/Close.svg") drawn in its
// own colours; an empty picture when the asset is missing.
QPixmap assetSvg(const QString& key, QSize size, qreal devicePixelRatio = 1.0);

}  // namespace stocura::results
