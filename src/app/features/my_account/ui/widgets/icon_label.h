#pragma once

#include <QLabel>

#include "features/my_account/ui/widgets/account_icons.h"

namespace stocura::account {

// A fixed-size label showing one account icon (size in radius units).
QLabel* iconLabel(AccountIcon icon, double size, QColor color, QWidget* parent = nullptr);

}  // namespace stocura::account
