#include "core/widget/enter_activation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>

namespace stocura {

namespace {

class EnterActivation : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        // Only the focused widget itself: the event also passes here on its
        // way up through the parents.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget != QApplication::focusWidget() || !widget->isEnabled()) return false;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            // Holding the key down presses once, as Space does.
            if (!key->isAutoRepeat()) button->click();
            return true;
        }
        if (auto* combo = qobject_cast<QComboBox*>(widget); combo && !combo->isEditable()) {
            if (!key->isAutoRepeat()) combo->showPopup();
            return true;
        }
        return false;
    }
};

}  // namespace

void installEnterActivation() {
    static QPointer<EnterActivation> installed;
    if (installed || !qApp) return;
    installed = new EnterActivation(qApp);
    qApp->installEventFilter(installed);
}

}  // namespace stocura
