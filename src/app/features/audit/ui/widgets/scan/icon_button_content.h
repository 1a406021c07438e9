#pragma once

#include <QString>
#include <QWidget>

namespace stocura {

// Button content: an SVG asset icon followed by a label, centred.
QWidget* iconButtonContent(const QString& iconKey, const QString& text);

}  // namespace stocura
