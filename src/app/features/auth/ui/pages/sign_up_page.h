#pragma once

#include <QWidget>

#include <memory>

#include "features/auth/provider/auth_notifier.h"

namespace stocura {

class AuthScaffold;
class CustomButton;
class LabeledTextField;

// The sign-up page (route "/sign_up").
class SignUpPage : public QWidget {
    Q_OBJECT
public:
    // The route factory: the holders from the state container.
    static QWidget* create();
    explicit SignUpPage(std::shared_ptr<AuthNotifier> auth, QWidget* parent = nullptr);

    // The "Create Account" button's action.
    void submitLogin();

    LabeledTextField* nameField() const { return name_; }
    LabeledTextField* emailField() const { return email_; }
    LabeledTextField* passwordField() const { return password_; }
    LabeledTextField* confirmationField() const { return confirmation_; }
    CustomButton* createButton() const { return button_; }

private:
    void render(const AuthState& state);

    std::shared_ptr<AuthNotifier> auth_;
    AuthScaffold* scaffold_;
    LabeledTextField* name_;
    LabeledTextField* email_;
    LabeledTextField* password_;
    LabeledTextField* confirmation_;
    CustomButton* button_;
};

}  // namespace stocura
