/*
 * Wraps a scroll view in a layout and floats a spinner child over it. An application-wide event
 * filter follows the mouse inside the viewport: a left press at the top starts a pull, moves show
 * the spinner at the pulled distance, and a release past kTriggerDistance calls refresh. refresh
 * marks the indicator as refreshing and runs onRefresh as a detached coroutine. When the coroutine
 * ends, finish clears the flag, hides the spinner and emits refreshFinished.
 */
#include "core/widget/refresh_indicator.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/theme/light_theme.h"
#include "core/widget/spinner.h"

namespace stocura {

RefreshIndicator::RefreshIndicator(QAbstractScrollArea* view, OnRefresh onRefresh, QWidget* parent)
    : QWidget(parent), view_(view), onRefresh_(std::move(onRefresh)), spinner_(new Spinner(AppColors::primary, 2.5)) {
    setObjectName(QStringLiteral("RefreshIndicator"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    spinner_->setParent(this);
    spinner_->setObjectName(QStringLiteral("RefreshSpinner"));
    spinner_->setFixedSize(36, 36);
    spinner_->setStyleSheet(QStringLiteral("background: white; border-radius: 18px;"));
    spinner_->hide();
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // F5 only acts while focus is inside the indicator or its children.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, &RefreshIndicator::refresh);
    // Presses land on whatever widget of the view is under the cursor.
    qApp->installEventFilter(this);
}

RefreshIndicator::~RefreshIndicator() { qApp->removeEventFilter(this); }

bool RefreshIndicator::atTop() const {
    const QScrollBar* bar = view_->verticalScrollBar();
    // A view with no vertical scroll bar counts as being at the top.
    return !bar || bar->value() <= bar->minimum();
}

void RefreshIndicator::refresh() {
    if (refreshing_) return;
    refreshing_ = true;
    // A refresh started by F5 shows the spinner where a full pull would leave it.
    placeSpinner(kTriggerDistance);
    spinner_->show();
    spinner_->raise();
    // The coroutine gets a guarded pointer and its own copy of the callback. On an exception it
    // still calls finish, then rethrows so runDetached sees the failure.
    runDetached(
        [](QPointer<RefreshIndicator> self, OnRefresh onRefresh) -> QCoro::Task<> {
            // The indicator may be gone when the refresh completes.
            try {
                if (onRefresh) co_await onRefresh();
            } catch (...) {
                if (self) self->finish();
                throw;
            }
            if (self) self->finish();
        }(this, onRefresh_),
        QStringLiteral("pull to refresh"));
}

void RefreshIndicator::finish() {
    refreshing_ = false;
    spinner_->hide();
    emit refreshFinished();
}

void RefreshIndicator::placeSpinner(int pull) {
    // The spinner sits at half the pull, capped at the trigger distance: a 40-pixel pull places it
    // at 20, and a 200-pixel pull at 40.
    const int y = std::min(pull, kTriggerDistance) / 2;
    spinner_->move((width() - spinner_->width()) / 2, y);
}

void RefreshIndicator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeSpinner(refreshing_ ? kTriggerDistance : pull_);
}

bool RefreshIndicator::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    QWidget* viewport = view_->viewport();
    // Only events on the viewport or its descendants are handled; mouse events elsewhere in the
    // application are passed on untouched.
    if (!widget || !(widget == viewport || viewport->isAncestorOf(widget))) return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const double y = mouse->globalPosition().y();
    if (type == QEvent::MouseButtonPress) {
        // A pull can start only from the top and while no refresh is running.
        if (mouse->button() == Qt::LeftButton && atTop() && !refreshing_) pressY_ = y;
    } else if (type == QEvent::MouseMove && pressY_) {
        // Moving upward gives a pull of 0, which shows nothing.
        pull_ = std::max(0, static_cast<int>(y - *pressY_));
        if (pull_ > 0) {
            placeSpinner(pull_);
            spinner_->show();
            spinner_->raise();
        }
    } else if (type == QEvent::MouseButtonRelease && pressY_) {
        pressY_.reset();
        const bool trigger = pull_ >= kTriggerDistance;
        pull_ = 0;
        if (trigger)
            refresh();
        else if (!refreshing_)
            spinner_->hide();
    }
    // The filter never consumes an event, so the view still receives its presses, moves and
    // releases.
    return QWidget::eventFilter(watched, event);
}

}  // namespace stocura
