/*
 * Builds a parentless content widget for a button: an asset icon 20 scaled pixels square, then a
 * label, centred by stretches on both sides. Whoever receives it must give it an owner.
 */
#include "features/audit/ui/widgets/scan/icon_button_content.h"

#include <QHBoxLayout>
#include <QLabel>

#include "core/theme/app_style.h"
#include "core/widget/custom_button.h"
#include "core/widget/page_layout.h"
#include "features/audit/ui/widgets/scan/scan_assets.h"

namespace stocura {

QWidget* iconButtonContent(const QString& iconKey, const QString& text) {
    auto* content = new QWidget();
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(scaledW(AppSpacing::s));
    row->addStretch(1);
    auto* icon = new QLabel(content);
    icon->setObjectName(QStringLiteral("ButtonIcon"));
    const int side = scaledR(20);
    // An asset that fails to load yields an empty pixmap, so only the label shows.
    icon->setPixmap(assetPixmap(iconKey, QSize(side, side), content->devicePixelRatioF()));
    row->addWidget(icon);
    row->addWidget(buttonLabel(text));
    row->addStretch(1);
    return content;
}

}  // namespace stocura
