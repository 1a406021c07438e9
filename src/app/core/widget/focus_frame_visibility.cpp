/*
 * Clears a window's keyboard-focus flag whenever a mouse button or a touch presses inside it, so
 * focus frames drawn from that flag disappear until the keyboard moves focus again. One filter on
 * the whole application, parented to it and created at most once, sees every press and never
 * consumes one.
 */
#include "core/widget/focus_frame_visibility.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace stocura {

namespace {

class PointerHidesFocusFrames : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::TouchBegin) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        QWidget* window = widget->window();
        if (!window->testAttribute(Qt::WA_KeyboardFocusChange)) return false;
        // Tab sets it again (Qt does so for every focus change by the keyboard).
        window->setAttribute(Qt::WA_KeyboardFocusChange, false);
        // Only the focused widget of the pressed window is repainted, because its frame was drawn
        // while the flag was still set.
        if (QWidget* focused = QApplication::focusWidget(); focused && focused->window() == window) focused->update();
        return false;
    }
};

}  // namespace

void installPointerHidesFocusFrames() {
    static QPointer<PointerHidesFocusFrames> installed;
    // The QPointer turns null if the filter is destroyed with the application, so a later call
    // installs a new one; without an application nothing is installed.
    if (installed || !qApp) return;
    installed = new PointerHidesFocusFrames(qApp);
    qApp->installEventFilter(installed);
}

}  // namespace stocura
