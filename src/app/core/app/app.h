#pragma once

#include <QWidget>

namespace stocura {

class Navigator;
class ToastOverlay;

// Shows its single child unchanged.
class NetworkInspectorLauncher : public QWidget {
    Q_OBJECT
public:
    explicit NetworkInspectorLauncher(QWidget* child, QWidget* parent = nullptr);
};

// The root view: theme, locale, the navigator (bound to
// Config::navigatorKey) opened at "/" inside the toast overlay, all inside
// ResponsiveScale.
class App : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "STOCURA";

    explicit App(QWidget* parent = nullptr);
    ~App() override;
    Navigator* navigator() const { return navigator_; }
    ToastOverlay* toastOverlay() const { return toastOverlay_; }

private:
    Navigator* navigator_;
    ToastOverlay* toastOverlay_;
};

}  // namespace stocura
