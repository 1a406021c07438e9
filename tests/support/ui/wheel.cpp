#include "support/ui/wheel.h"

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QWheelEvent>
#include <QWidget>

namespace stocura::testing {

void turnWheelOver(QWidget* widget, int angleY) {
    QWidget* window = widget->window();
    const QPoint inWindow = widget->mapTo(window, widget->rect().center());
    QWidget* under = window->childAt(inWindow);
    if (!under) under = window;
    const QPointF at = under->mapFrom(window, inWindow);
    QWheelEvent event(at, under->mapToGlobal(at), QPoint(), QPoint(0, angleY), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Only a spontaneous wheel event travels on to the parents and gives
    // focus by the wheel, as one from the window system does (sendEvent
    // would mark it as sent by the program).
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(under, &event);
}

}  // namespace stocura::testing
