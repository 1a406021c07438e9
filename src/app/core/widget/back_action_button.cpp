#include "core/widget/back_action_button.h"

#include <QEvent>

#include "core/routes/navigator.h"
#include "core/theme/app_style.h"
#include "core/theme/light_theme.h"
#include "core/widget/app_icons.h"
#include "core/widget/page_layout.h"

namespace stocura {

BackActionButton::BackActionButton(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("BackActionButton"));
    setAutoRaise(true);
    setToolTip(QStringLiteral("Back"));
    setAccessibleName(QStringLiteral("Back"));
    setCursor(Qt::PointingHandCursor);
    // Keyboard users have Esc and Alt+Left for the same action; the arrow
    // does not take a page's first focus (nor draw a focus frame there).
    setFocusPolicy(Qt::NoFocus);
    const int icon = scaledR(AppSizes::iconSize);
    setIcon(QIcon(arrowBackIcon(QSize(icon, icon), AppColors::textStrong, devicePixelRatioF())));
    setIconSize(QSize(icon, icon));
    const int side = scaledR(AppSizes::appBarHeight - AppSpacing::s);
    setFixedSize(side, side);
    connect(this, &QToolButton::clicked, this, [this] {
        Navigator* navigator = Navigator::of(this);
        if (!navigator) return;
        // A button of a route beneath a sheet must not close the sheet.
        QWidget* top = navigator->topWidget();
        if (top && top != this && !top->isAncestorOf(this)) return;
        navigator->maybePop();
    });
}

void BackActionButton::showIfNavigatorCanPop() {
    const Navigator* navigator = Navigator::of(this);
    QWidget* page = navigator ? navigator->currentPage() : nullptr;
    setVisible(navigator && navigator->canPop() && page && page->isAncestorOf(this));
}

void BackActionButton::followNavigator() {
    hide();
    if (QWidget* parent = parentWidget()) {
        parent->installEventFilter(this);
        if (parent->isVisible()) showIfNavigatorCanPop();
    }
}

bool BackActionButton::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched == parentWidget()) {
        // Routes beneath may go after the page was shown (a push that clears
        // the stack): follow the stack from then on.
        if (Navigator* navigator = Navigator::of(this))
            connect(navigator, &Navigator::stackChanged, this, &BackActionButton::showIfNavigatorCanPop,
                    Qt::UniqueConnection);
        showIfNavigatorCanPop();
    }
    return QToolButton::eventFilter(watched, event);
}

}  // namespace stocura
