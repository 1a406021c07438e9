#pragma once

#include <QToolButton>

namespace stocura {

// The window's visible back control: an arrow that runs the back action of
// its own route exactly as Esc, Alt+Left and the mouse's back button do
// (Navigator::maybePop, so the route's PopScope may refuse it and run its own
// handler; nothing is popped directly). It acts only while its route is the
// top one: under a sheet it does nothing.
//
// Pages whose only way out is the back action place one at their top left;
// app bars with a back arrow use it for theirs.
class BackActionButton : public QToolButton {
    Q_OBJECT
public:
    explicit BackActionButton(QWidget* parent = nullptr);

    // From now on visible exactly while the back action leaves the page: the
    // navigator can go back and this button's page is the current one (the
    // rule of an app bar's implied back arrow), checked whenever the parent
    // is shown.
    void followNavigator();
    void showIfNavigatorCanPop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace stocura
