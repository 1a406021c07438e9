/*
 * Builds a square label of scaledR(size) showing the icon rendered at that size and at the label's
 * device pixel ratio, so it is sharp on dense screens.
 */
#include "features/my_account/ui/widgets/icon_label.h"

#include "core/widget/page_layout.h"
#include "features/my_account/ui/widgets/account_page_frame.h"

namespace stocura::account {

QLabel* iconLabel(AccountIcon icon, double size, QColor color, QWidget* parent) {
    auto* label = new QLabel(parent);
    const int side = scaledR(size);
    label->setFixedSize(side, side);
    label->setPixmap(accountIcon(icon, QSize(side, side), color, label->devicePixelRatioF()));
    return label;
}

}  // namespace stocura::account
