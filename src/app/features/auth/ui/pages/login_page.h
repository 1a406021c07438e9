#pragma once

#include <QWidget>

#include <memory>

#include "features/auth/provider/auth_notifier.h"

namespace stocura {

class AuthScaffold;
class CustomButton;
class LabeledTextField;

// The sign-in page (route "/login").
class LoginPage : public QWidget {
    Q_OBJECT
public:
    // The route factory: the holders from the state container.
    static QWidget* create();
    explicit LoginPage(std::shared_ptr<AuthNotifier> auth, QWidget* parent = nullptr);

    // The "Login" button's action: validate, then start the sign-in.
    void submitLogin();

    LabeledTextField* emailField() const { return email_; }
    LabeledTextField* passwordField() const { return password_; }
    CustomButton* loginButton() const { return button_; }
    AuthScaffold* scaffold() const { return scaffold_; }

private:
    void render(const AuthState& state);

    std::shared_ptr<AuthNotifier> auth_;
    AuthScaffold* scaffold_;
    LabeledTextField* email_;
    LabeledTextField* password_;
    CustomButton* button_;
};

}  // namespace stocura
