#include "features/device_page/ui/widgets/sheet_close_button.h"

#include "core/utils/responsive_scale.h"
#include "features/device_page/ui/widgets/reader_layout.h"

namespace stocura {

SheetCloseButton::SheetCloseButton(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("SheetCloseButton"));
    setAutoRaise(true);
    setToolTip(QStringLiteral("Close"));
    setCursor(Qt::PointingHandCursor);
    const int side = px(ResponsiveNum::r(24));
    QPixmap icon = assetPixmap(QStringLiteral("assets/svgs/Close.svg"), QSize(side, side), devicePixelRatioF());
    if (icon.isNull()) icon = readerSymbol(ReaderSymbol::close, QSize(side, side), Qt::black, devicePixelRatioF());
    setIcon(QIcon(icon));
    setIconSize(QSize(side, side));
}

}  // namespace stocura
