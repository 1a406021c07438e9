#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>

namespace stocura {

// Icons of the shared components, drawn from built-in SVG in any colour at
// the screen's pixel ratio.
QPixmap binIcon(QSize size, QColor color, qreal devicePixelRatio = 1.0);
QPixmap closeIcon(QSize size, QColor color, qreal devicePixelRatio = 1.0);
QPixmap addIcon(QSize size, QColor color, qreal devicePixelRatio = 1.0);
QPixmap forwardArrowIcon(QSize size, QColor color, qreal devicePixelRatio = 1.0);
QPixmap chevronRightIcon(QSize size, QColor color, qreal devicePixelRatio = 1.0);
QPixmap linkIcon(QSize size, QColor color, qreal devicePixelRatio = 1.0);
QPixmap uploadFileIcon(QSize size, QColor color, qreal devicePixelRatio = 1.0);
QPixmap checkIcon(QSize size, QColor color, qreal devicePixelRatio = 1.0);
QPixmap touchIcon(QSize size, QColor color, qreal devicePixelRatio = 1.0);
// Password fields: shown text (open eye) and hidden text (struck-through eye).
QPixmap eyeIcon(QSize size, QColor color, qreal devicePixelRatio = 1.0);
QPixmap eyeOffIcon(QSize size, QColor color, qreal devicePixelRatio = 1.0);
QPixmap arrowForwardIcon(QSize size, QColor color, qreal devicePixelRatio = 1.0);
QPixmap arrowBackIcon(QSize size, QColor color, qreal devicePixelRatio = 1.0);

}  // namespace stocura
