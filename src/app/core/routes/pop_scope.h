#pragma once

#include <QObject>
#include <QWidget>

#include <functional>

namespace stocura {

// Placed inside a page (or a sheet) to take part in the back action (Esc,
// Alt+Left, the mouse's back button). With canPop false the back action does
// not close the route; the handler runs instead and decides what happens.
// With canPop true the route closes and the handler is told so.
class PopScope : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(bool didPop)>;

    PopScope(QWidget* owner, bool canPop, Handler onPopInvoked = {})
        : QObject(owner), canPop_(canPop), handler_(std::move(onPopInvoked)) {}

    bool canPop() const { return canPop_; }
    void setCanPop(bool canPop) { canPop_ = canPop; }
    void popInvoked(bool didPop) {
        if (handler_) handler_(didPop);
    }

private:
    bool canPop_;
    Handler handler_;
};

}  // namespace stocura
