#include "core/widget/post_frame_callback.h"

#include <QEvent>

namespace stocura {

namespace {
// Lives as a child of the widget, so it dies with it.
class PostFrameWatcher : public QObject {
public:
    PostFrameWatcher(QWidget* widget, std::function<void()> callback)
        : QObject(widget), callback_(std::move(callback)) {
        widget->installEventFilter(this);
        widget->update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !fired_) {
            fired_ = true;
            watched->removeEventFilter(this);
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
    std::function<void()> callback_;
    bool fired_ = false;
};
}  // namespace

void addPostFrameCallback(QWidget* widget, std::function<void()> callback) {
    if (widget) new PostFrameWatcher(widget, std::move(callback));
}

}  // namespace stocura
