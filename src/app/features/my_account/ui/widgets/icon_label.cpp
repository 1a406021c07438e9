#include "features/my_account/ui/widgets/icon_label.h"

#include "core/utils/responsive_scale.h"
#include "features/my_account/ui/widgets/account_page_frame.h"

namespace stocura::account {

QLabel* iconLabel(AccountIcon icon, double size, QColor color, QWidget* parent) {
    auto* label = new QLabel(parent);
    const int side = px(ResponsiveNum::r(size));
    label->setFixedSize(side, side);
    label->setPixmap(accountIcon(icon, QSize(side, side), color, label->devicePixelRatioF()));
    return label;
}

}  // namespace stocura::account
