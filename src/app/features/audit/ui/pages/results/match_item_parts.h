#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QLayout;
class QPixmap;
class QToolButton;
class QWidget;

// The small pieces the results page's files build with.
namespace stocura::results::match_item_parts {

inline const QColor kGreyText{QRgb(0xFF9E9E9E)};
inline const QColor kSubtleText{QRgb(0xFF757575)};
inline const QColor kErrorText{QRgb(0xFFF44336)};
inline const QColor kSelectorBox{QRgb(0xFFEEEEEE)};
inline const QColor kIconGrey{QRgb(0xFF7F7F7F)};
inline const QColor kWarning{QRgb(0xFFFF9800)};
inline const QColor kBackBorder{QRgb(0xFFA3A3A3)};
inline const QColor kExitBlue{QRgb(0xFF007AFF)};
inline const QColor kDivider{QRgb(0xFFEEEEEE)};

// A label at a design font size. Plain text: names, codes and "Error: "
// lines come from the service and are shown as given.
QLabel* text(const QString& value, double size, QColor color = QColor(), QFont::Weight weight = QFont::Normal,
             QWidget* parent = nullptr);
QWidget* centredSpinner(const QString& name);
QToolButton* iconButton(const QString& name, const QPixmap& icon, const QString& tip, QWidget* parent);
// Removes and destroys everything in a layout.
void clearLayout(QLayout* layout);

}  // namespace stocura::results::match_item_parts
