#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>
#include <memory>

namespace stocura {

class SharedPrefsService;
class TokenStorageService;

// The initial route "/": the logo on a blank page while it decides the
// first screen, then it replaces its own route with "/get_started" (first
// run not finished), "/dashboard" (a token is stored) or "/login". A
// first-run flag that cannot be read counts as seen, so the token decides.
class SplashPage : public QWidget {
    Q_OBJECT
public:
    SplashPage(std::shared_ptr<SharedPrefsService> prefs, std::shared_ptr<TokenStorageService> tokens,
               QWidget* parent = nullptr);

    // The route factory: reads the services from the state container.
    static QWidget* create();

private:
    QCoro::Task<> initializeAppAndNavigate();

    std::shared_ptr<SharedPrefsService> prefs_;
    std::shared_ptr<TokenStorageService> tokens_;
};

}  // namespace stocura
