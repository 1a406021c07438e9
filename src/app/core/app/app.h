#pragma once

#include <QWidget>

namespace stocura {

class Navigator;

// Shows its single child unchanged.
class NetworkInspectorLauncher : public QWidget {
    Q_OBJECT
public:
    explicit NetworkInspectorLauncher(QWidget* child, QWidget* parent = nullptr);
};

// The root view: theme, locale, the navigator (bound to
// Config::navigatorKey) opened at "/", all inside ResponsiveScale.
class App : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "STOCURA";

    explicit App(QWidget* parent = nullptr);
    Navigator* navigator() const { return navigator_; }

private:
    Navigator* navigator_;
};

}  // namespace stocura
