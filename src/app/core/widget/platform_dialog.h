#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

#include "core/routes/popup_route.h"
#include "core/routes/route_result.h"
#include "core/widget/custom_button.h"

namespace stocura {

// One button of an alert dialog. Without `onPressed` the button closes the
// dialog with no result; with it, the action runs and the dialog stays open
// (the action closes it itself, usually with a result).
struct PlatformDialogAction {
    QString label;
    std::function<void()> onPressed = {};
    bool isDestructive = false;  // label drawn in red
};

// A text button of a dialog.
class DialogActionButton : public AppButtonBase {
    Q_OBJECT
public:
    static constexpr QRgb kDestructiveColor = 0xFFE53935;
    DialogActionButton(const PlatformDialogAction& action, std::function<void()> onPressed, QWidget* parent = nullptr);
    bool isDestructive() const { return destructive_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool destructive_;
};

// An alert dialog: a centred white card with the title, the content text and
// the action buttons in the given order, over a dimmed barrier. It looks the
// same on every system. The keyboard focus starts on the last action that is
// not destructive (so Enter never confirms a destructive step by itself);
// Tab moves between the actions, Esc closes the dialog with no result.
class DialogRoute : public PopupRoute {
    Q_OBJECT
public:
    DialogRoute(const QString& title, const QString& content, const QList<PlatformDialogAction>& actions,
                bool barrierDismissible, QWidget* parent = nullptr);

    QWidget* panel() const override { return panel_; }
    QList<DialogActionButton*> actionButtons() const { return buttons_; }
    void routeShown() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutPanel();
    QWidget* panel_;
    QList<DialogActionButton*> buttons_;
};

// Shows an alert dialog over the navigator of `context` (the root navigator
// when `context` is none). Await the result for the value it is closed with:
// none when an action without `onPressed` or the barrier closed it.
RouteResult showPlatformDialog(const QWidget* context, const QString& title, const QString& content,
                               const QList<PlatformDialogAction>& actions, bool barrierDismissible = true);

}  // namespace stocura
