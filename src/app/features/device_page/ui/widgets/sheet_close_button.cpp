/*
 * Builds the close button of the device page's sheets: a flat, auto-raised tool button with a
 * pointing cursor and a square icon scaledR(24) on each side. The icon comes from the SVG asset,
 * or from a drawn black close glyph when the asset gives a null pixmap.
 */
#include "features/device_page/ui/widgets/sheet_close_button.h"

#include "core/widget/app_icons.h"
#include "core/widget/asset_icon.h"
#include "core/widget/page_layout.h"
#include "features/device_page/ui/widgets/reader_symbols.h"

namespace stocura {

SheetCloseButton::SheetCloseButton(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("SheetCloseButton"));
    setAutoRaise(true);
    setToolTip(QStringLiteral("Close"));
    setCursor(Qt::PointingHandCursor);
    const int side = scaledR(24);
    QPixmap icon = assetIcon(QStringLiteral("assets/svgs/Close.svg"), QSize(side, side), QColor(), devicePixelRatioF());
    if (icon.isNull()) icon = closeIcon(QSize(side, side), Qt::black, devicePixelRatioF());
    setIcon(QIcon(icon));
    setIconSize(QSize(side, side));
}

}  // namespace stocura
