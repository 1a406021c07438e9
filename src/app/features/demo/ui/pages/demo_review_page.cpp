/*
 * Builds a fixed page: an app bar titled "Review Demo" above a centred notice that fills the rest
 * of the page.
 */
#include "features/demo/ui/pages/demo_review_page.h"

#include <QVBoxLayout>

#include "core/theme/app_style.h"
#include "core/theme/light_theme.h"
#include "core/widget/app_bar.h"
#include "core/widget/page_layout.h"
#include "core/widget/text_label.h"

namespace stocura {

DemoReviewPage::DemoReviewPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DemoReviewPage"));
    paintPageBackground(this);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // The bar's back arrow: the back action is the page's only way out.
    page->addWidget(new AppBar(QStringLiteral("Review Demo")));
    auto* text = textLabel(QStringLiteral("Review demo is only available on iOS."), TextStyle::bodyLarge,
                           {.color = AppColors::textDark, .alignment = Qt::AlignCenter});
    text->setObjectName(QStringLiteral("DemoReviewText"));
    // Stretch 1 gives the notice all the height below the bar, so its centre alignment places it
    // mid-page.
    page->addWidget(text, 1);
}

}  // namespace stocura
