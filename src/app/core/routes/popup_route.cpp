#include "core/routes/popup_route.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "core/routes/navigator.h"

namespace stocura {

PopupRoute::PopupRoute(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
}

void PopupRoute::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), barrierColor_);
}

void PopupRoute::mousePressEvent(QMouseEvent* event) {
    // Everything that reaches the route itself is a press on the barrier:
    // the panel's children take their own presses, and the barrier swallows
    // the rest so nothing reaches the page beneath.
    const QWidget* p = panel();
    pressStartedOnBarrier_ = !(p && p->geometry().contains(event->position().toPoint()));
    event->accept();
}

void PopupRoute::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const QWidget* p = panel();
    const bool onBarrier = !(p && p->geometry().contains(event->position().toPoint()));
    if (!std::exchange(pressStartedOnBarrier_, false) || !onBarrier) return;
    emit barrierPressed();
    if (!barrierDismissible_) return;
    if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
}

void PopupRoute::keyPressEvent(QKeyEvent* event) {
    // Keys stay inside the popup; the navigator's back action handles Esc.
    event->accept();
}

bool PopupRoute::focusNextPrevChild(bool next) {
    QList<QWidget*> chain;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            chain.push_back(w);
    }
    if (chain.isEmpty()) return true;
    const int at = chain.indexOf(QApplication::focusWidget());
    const int count = static_cast<int>(chain.size());
    const int target = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    chain[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void PopupRoute::focusFirstChild() {
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    setFocus(Qt::OtherFocusReason);
}

}  // namespace stocura
