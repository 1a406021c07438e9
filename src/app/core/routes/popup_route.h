#pragma once

#include <QColor>
#include <QWidget>

namespace stocura {

// A route drawn over the page beneath it: a dimmed barrier over the whole
// navigator and a panel (a sheet or a dialog). A press on the barrier closes
// the route when it is dismissible.
class PopupRoute : public QWidget {
    Q_OBJECT
public:
    explicit PopupRoute(QWidget* parent = nullptr);

    bool barrierDismissible() const { return barrierDismissible_; }
    void setBarrierDismissible(bool dismissible) { barrierDismissible_ = dismissible; }
    QColor barrierColor() const { return barrierColor_; }
    void setBarrierColor(QColor color) { barrierColor_ = color; }

    // The panel that holds the content; presses outside it hit the barrier.
    virtual QWidget* panel() const = 0;
    // Called when the route becomes the top route (focus, entrance).
    virtual void routeShown() {}

signals:
    void barrierPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab cycle inside the popup; the page beneath is not
    // reachable while it is open.
    bool focusNextPrevChild(bool next) override;
    // Gives the focus to the first focusable widget of the panel.
    void focusFirstChild();

private:
    bool barrierDismissible_ = true;
    bool pressStartedOnBarrier_ = false;
    QColor barrierColor_{0, 0, 0, 138};  // black at 54 %
};

}  // namespace stocura
