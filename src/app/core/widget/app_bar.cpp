/*
 * Lays out the bar in a single horizontal row: the back button first, then the title or a stretch.
 * The row's margins, spacing and height come from the scaled theme sizes. Both constructors fill
 * in the options and then call build(). Only paintEvent reads the transparent option.
 */
#include "core/widget/app_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "core/theme/app_style.h"
#include "core/theme/light_theme.h"
#include "core/widget/back_action_button.h"
#include "core/widget/page_layout.h"
#include "core/widget/text_label.h"

namespace stocura {

// An empty title creates no label, so titleLabel() stays null and the row gets a plain stretch.
AppBar::AppBar(const QString& title, Options options, QWidget* parent) : QWidget(parent), options_(options) {
    QWidget* titleWidget = nullptr;
    if (!title.isEmpty()) {
        titleLabel_ = textLabel(title, TextStyle::appBarTitle, {.color = AppColors::textStrong, .wrap = false});
        titleLabel_->setObjectName(QStringLiteral("AppBarTitle"));
        titleWidget = titleLabel_;
    }
    build(titleWidget);
}

// A widget title never sets titleLabel_, even when that widget is a QLabel.
AppBar::AppBar(QWidget* title, Options options, QWidget* parent) : QWidget(parent), options_(options) { build(title); }

void AppBar::build(QWidget* title) {
    setObjectName(QStringLiteral("AppBar"));
    setFixedHeight(scaledH(AppSizes::appBarHeight));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(scaledW(AppSpacing::xs), 0, scaledW(AppSpacing::l), 0);
    row->setSpacing(scaledW(AppSpacing::s));

    // The button is always created hidden. Only with automaticallyImplyLeading is it handed to
    // followNavigator.
    auto* back = new BackActionButton(this);
    back->setObjectName(QStringLiteral("AppBarBackButton"));
    back->hide();
    if (options_.automaticallyImplyLeading) back->followNavigator();
    back_ = back;
    row->addWidget(back);
    // When the back button is turned off, a fixed gap keeps the first item away from the xs left
    // margin.
    if (!back->isVisible() && !options_.automaticallyImplyLeading) row->addSpacing(scaledW(AppSpacing::m));

    if (title) {
        // The bar takes ownership of the given widget, so it is deleted together with the bar.
        title->setParent(this);
        if (options_.centerTitle) {
            // Equal stretches on both sides centre the title in the space after the back button,
            // not across the whole bar.
            row->addStretch(1);
            row->addWidget(title);
            row->addStretch(1);
        } else {
            row->addWidget(title, 1);
        }
    } else {
        row->addStretch(1);
    }
}

void AppBar::paintEvent(QPaintEvent*) {
    // A transparent bar paints nothing, so the parent's background shows through.
    if (options_.transparent) return;
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::surface);
}

}  // namespace stocura
