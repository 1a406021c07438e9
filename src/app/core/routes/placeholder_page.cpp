#include "core/routes/placeholder_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/widget/plain_text.h"

namespace stocura {

PlaceholderPage::PlaceholderPage(QString pageName, QString routeName, QVariant argument, QWidget* parent)
    : QWidget(parent), pageName_(std::move(pageName)), argument_(std::move(argument)) {
    setObjectName(pageName_);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    // The stretches above and below the two labels keep them centred vertically.
    layout->addStretch();
    auto* title = plainLabel(pageName_, this);
    title->setObjectName(QStringLiteral("PlaceholderTitle"));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    QString detail = routeName;
    // An invalid QVariant means no argument was given, so only the route name shows; an int
    // argument on route "home" reads "home (int)".
    if (argument_.isValid()) detail += QStringLiteral(" (%1)").arg(QString::fromLatin1(argument_.typeName()));
    auto* route = plainLabel(detail, this);
    route->setObjectName(QStringLiteral("PlaceholderRoute"));
    route->setAlignment(Qt::AlignCenter);
    layout->addWidget(route);
    layout->addStretch();
}

}  // namespace stocura
