#include "core/widget/app_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include "core/routes/navigator.h"
#include "core/theme/app_style.h"
#include "core/theme/light_theme.h"
#include "core/widget/app_icons.h"
#include "core/widget/page_layout.h"
#include "core/widget/text_label.h"

namespace stocura {

AppBar::AppBar(const QString& title, Options options, QWidget* parent) : QWidget(parent), options_(options) {
    QWidget* titleWidget = nullptr;
    if (!title.isEmpty()) {
        titleLabel_ = textLabel(title, TextStyle::appBarTitle, {.color = AppColors::textStrong, .wrap = false});
        titleLabel_->setObjectName(QStringLiteral("AppBarTitle"));
        titleWidget = titleLabel_;
    }
    build(titleWidget);
}

AppBar::AppBar(QWidget* title, Options options, QWidget* parent) : QWidget(parent), options_(options) { build(title); }

void AppBar::build(QWidget* title) {
    setObjectName(QStringLiteral("AppBar"));
    setFixedHeight(scaledH(AppSizes::appBarHeight));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(scaledW(AppSpacing::xs), 0, scaledW(AppSpacing::l), 0);
    row->setSpacing(scaledW(AppSpacing::s));

    auto* back = new QToolButton(this);
    back->setObjectName(QStringLiteral("AppBarBackButton"));
    back->setAutoRaise(true);
    back->setToolTip(QStringLiteral("Back"));
    back->setAccessibleName(QStringLiteral("Back"));
    back->setCursor(Qt::PointingHandCursor);
    const int icon = scaledR(AppSizes::iconSize);
    back->setIcon(QIcon(arrowBackIcon(QSize(icon, icon), AppColors::textStrong, devicePixelRatioF())));
    back->setIconSize(QSize(icon, icon));
    back->setFixedSize(scaledR(AppSizes::appBarHeight - AppSpacing::s),
                       scaledR(AppSizes::appBarHeight - AppSpacing::s));
    back->hide();
    connect(back, &QToolButton::clicked, this, [this] {
        if (auto* navigator = Navigator::of(this)) navigator->maybePop();
    });
    back_ = back;
    row->addWidget(back);
    if (!back->isVisible() && !options_.automaticallyImplyLeading) row->addSpacing(scaledW(AppSpacing::m));

    if (title) {
        title->setParent(this);
        if (options_.centerTitle) {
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

void AppBar::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!options_.automaticallyImplyLeading) return;
    const Navigator* navigator = Navigator::of(this);
    back_->setVisible(navigator && navigator->canPop() && navigator->currentPage() &&
                      navigator->currentPage()->isAncestorOf(this));
}

void AppBar::paintEvent(QPaintEvent*) {
    if (options_.transparent) return;
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::surface);
}

}  // namespace stocura
