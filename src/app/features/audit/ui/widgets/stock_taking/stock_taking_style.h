#pragma once

#include <QColor>

// Colours of the stock-taking sheets beyond the stock list's.
namespace stocura::stock_taking::sheetColors {

inline const QColor kSheetGreen{QRgb(0xFF0F9D58)};
inline const QColor kErrorRed{QRgb(0xFFBD0000)};
inline const QColor kActiveBlue{QRgb(0xFF007AFF)};
inline const QColor kFieldGreen{QRgb(0xFF2E9E5B)};

}  // namespace stocura::stock_taking::sheetColors
