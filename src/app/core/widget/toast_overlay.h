#pragma once

#include <QPointer>
#include <QWidget>

#include <list>
#include <memory>

#include "core/routes/navigator_observer.h"
#include "time/scheduler.h"

namespace stocura {

class LoadingOverlay;

// The application-wide layer over the navigator's content: timed text
// toasts, one custom notification at a time, and blocking loading overlays.
//
// - Toasts do not take input, do not replace each other and stay when the
//   page changes; each goes away after its own time.
// - A notification has content of its own (it may take taps), replaces an
//   earlier one, is not closed by taps elsewhere and stays when the page
//   changes.
// - Loading overlays block every mouse and key input beneath them; they are
//   closed together by dismissAllLoading, and by any change of the
//   navigation stack (as the navigator observer of the root navigator).
class ToastOverlay : public QWidget, public NavigatorObserver {
    Q_OBJECT
public:
    static constexpr Millis kToastDuration{2500};

    explicit ToastOverlay(QWidget* content, QWidget* parent = nullptr);
    ~ToastOverlay() override;

    // The overlay of the running application (the most recent one alive).
    static ToastOverlay* global();

    QWidget* content() const { return content_; }

    QWidget* showToast(const QString& text, Millis duration = kToastDuration);
    // Shows `content` for `duration`, replacing the notification on screen.
    QWidget* showNotification(QWidget* content, Millis duration);
    void dismissNotification();
    void showLoading();
    void dismissAllLoading();

    int toastCount() const;
    int loadingCount() const;
    QWidget* notification() const { return notification_.widget; }

    void didPush(const RouteInfo&, const std::optional<RouteInfo>&) override { dismissAllLoading(); }
    void didPop(const RouteInfo&, const std::optional<RouteInfo>&) override { dismissAllLoading(); }
    void didRemove(const RouteInfo&, const std::optional<RouteInfo>&) override { dismissAllLoading(); }
    void didReplace(const RouteInfo&, const RouteInfo&) override { dismissAllLoading(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Timed {
        QPointer<QWidget> widget;
        TimerHandle timer;
    };
    void layoutToasts();
    void layoutNotification();
    void raiseFloating();

    QWidget* content_;
    std::shared_ptr<Scheduler> scheduler_;
    std::list<Timed> toasts_;
    Timed notification_;
    std::list<QPointer<LoadingOverlay>> loading_;
    QPointer<QWidget> focusBeforeLoading_;
};

// Covers its parent, dims it and shows a spinner; takes every mouse press
// and key press so nothing beneath reacts.
class LoadingOverlay : public QWidget {
    Q_OBJECT
public:
    explicit LoadingOverlay(QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace stocura
