#pragma once

#include <QColor>

namespace stocura::account {

// The account pages' text colours: titles and values, secondary lines, and
// warnings (an expired invitation, deleting the account).
inline const QColor kDark{QRgb(0xFF1A1A1A)};
inline const QColor kGrey{QRgb(0xFF6C757D)};
inline const QColor kRed{QRgb(0xFFE53935)};

}  // namespace stocura::account
