#include "core/routes/app_router.h"

#include <QLabel>
#include <QVBoxLayout>

namespace stocura {

QWidget* generateRoute(const RouteSettings& settings) {
    auto* page = new QWidget();
    page->setObjectName(QStringLiteral("RoutePage"));
    auto* layout = new QVBoxLayout(page);
    auto* label = new QLabel(QStringLiteral("STOCURA"), page);
    label->setAlignment(Qt::AlignCenter);
    label->setObjectName(settings.name == QStringLiteral("/") ? QStringLiteral("SplashTitle")
                                                              : QStringLiteral("PageNotFound"));
    layout->addWidget(label);
    return page;
}

}  // namespace stocura
