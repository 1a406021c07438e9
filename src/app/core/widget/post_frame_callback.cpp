#include "core/widget/post_frame_callback.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace stocura {

namespace {
// Lives as a child of the widget, so it dies with it. A widget whose area
// its opaque children cover gets no paint event of its own, so a paint of
// any widget inside it counts.
class PostFrameWatcher : public QObject {
public:
    PostFrameWatcher(QWidget* widget, std::function<void()> callback, bool anyPaintOfItsWindow)
        : QObject(widget), widget_(widget), callback_(std::move(callback)), wholeWindow_(anyPaintOfItsWindow) {
        QCoreApplication::instance()->installEventFilter(this);
        // Asks for the next frame. Once shown, a covered widget's own update
        // paints nothing, so its children are asked too.
        widget->update();
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || fired_ || !watched->isWidgetType()) return false;
        auto* painted = static_cast<QWidget*>(watched);
        const bool counts = wholeWindow_ ? painted->window() == widget_->window()
                                         : painted == widget_ || widget_->isAncestorOf(painted);
        if (counts) {
            fired_ = true;
            QCoreApplication::instance()->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    auto callback = std::move(callback_);
                    deleteLater();
                    if (callback) callback();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* widget_;
    std::function<void()> callback_;
    bool wholeWindow_;
    bool fired_ = false;
};
}  // namespace

void addPostFrameCallback(QWidget* widget, std::function<void()> callback) {
    if (widget) new PostFrameWatcher(widget, std::move(callback), false);
}

void addWindowPostFrameCallback(QWidget* widget, std::function<void()> callback) {
    if (widget) new PostFrameWatcher(widget, std::move(callback), true);
}

}  // namespace stocura
