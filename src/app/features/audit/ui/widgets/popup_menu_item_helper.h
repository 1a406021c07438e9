#pragma once

#include <QString>
#include <QWidgetAction>

namespace stocura {

// A popup-menu entry of two lines beside a round icon: the icon asset
// (tinted near-black in a light grey circle), the title and a smaller grey
// subtitle. The entry's data() is `value`.
QWidgetAction* buildPopupMenuItem(const QString& iconAsset, const QString& title, const QString& subtitle, int value,
                                  QObject* parent = nullptr);

}  // namespace stocura
