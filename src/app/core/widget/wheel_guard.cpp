#include "core/widget/wheel_guard.h"

#include <QEvent>
#include <QWidget>

namespace stocura {

namespace {
class WheelPassFilter : public QObject {
public:
    explicit WheelPassFilter(QObject* parent) : QObject(parent) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Wheel || static_cast<QWidget*>(watched)->hasFocus()) return false;
        // Ignored and stopped here: the application hands a wheel event
        // nobody accepted on to the parents, up to the scrolling page.
        event->ignore();
        return true;
    }
};
}  // namespace

void passWheelUntilFocused(QWidget* control) {
    // A wheel focus policy would let the wheel itself focus the control
    // before it arrives, so the first turn would change the value.
    if (control->focusPolicy() == Qt::WheelFocus) control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(new WheelPassFilter(control));
}

}  // namespace stocura
