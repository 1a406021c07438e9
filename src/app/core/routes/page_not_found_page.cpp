#include "core/routes/page_not_found_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/widget/back_action_button.h"
#include "core/widget/plain_text.h"

namespace stocura {

PageNotFoundPage::PageNotFoundPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PageNotFoundPage"));
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    // The back action is the page's only way out: shown as a control too.
    auto* back = new BackActionButton(this);
    back->followNavigator();
    layout->addWidget(back, 0, Qt::AlignLeft | Qt::AlignTop);
    auto* text = plainLabel(QString::fromLatin1(kText), this);
    text->setObjectName(QStringLiteral("PageNotFoundText"));
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text, 1);
}

}  // namespace stocura
