#include "core/routes/page_not_found_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/widget/plain_text.h"

namespace stocura {

PageNotFoundPage::PageNotFoundPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PageNotFoundPage"));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    auto* text = plainLabel(QString::fromLatin1(kText), this);
    text->setObjectName(QStringLiteral("PageNotFoundText"));
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
}

}  // namespace stocura
