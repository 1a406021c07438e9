#include "features/audit/ui/widgets/results/scroll_paging.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QScrollBar>

namespace stocura::results {

ScrollPaging::ScrollPaging(QAbstractScrollArea* view, std::function<void()> check)
    : QObject(view), view_(view), viewport_(view->viewport()), check_(std::move(check)) {
    QScrollBar* bar = view->verticalScrollBar();
    // A range change moves the value itself when it clamps it; that is not
    // the user scrolling.
    connect(bar, &QScrollBar::rangeChanged, this, [this] {
        clampPending_ = true;
        QMetaObject::invokeMethod(
            this, [this] { clampPending_ = false; }, Qt::QueuedConnection);
    });
    connect(bar, &QScrollBar::valueChanged, this, [this] {
        if (std::exchange(clampPending_, false)) return;
        runCheck();
    });
    view->viewport()->installEventFilter(this);
}

void ScrollPaging::contentGrew() {
    if (checkQueued_) return;
    checkQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            checkQueued_ = false;
            // New rows reach the scroll range through a chain of layout
            // requests (rows, content, view): settle them before reading it.
            for (int i = 0; i < 4; ++i) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            runCheck();
        },
        Qt::QueuedConnection);
}

bool ScrollPaging::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == viewport_) {
        auto* resize = static_cast<QResizeEvent*>(event);
        if (resize->size().height() != resize->oldSize().height()) contentGrew();
    }
    return QObject::eventFilter(watched, event);
}

void ScrollPaging::runCheck() {
    if (view_ && check_) check_();
}

}  // namespace stocura::results
