#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>
#include <memory>

#include "features/auth/provider/forgot_password_notifier.h"

namespace stocura {

class AuthScaffold;
class CustomButton;
class LabeledTextField;

// Asks for a password-reset code for an e-mail (route "/forgot-password").
class ForgotPasswordPage : public QWidget {
    Q_OBJECT
public:
    // The route factory: the holders from the state container.
    static QWidget* create();
    explicit ForgotPasswordPage(std::shared_ptr<ForgotPasswordNotifier> holder, QWidget* parent = nullptr);

    QCoro::Task<> onNextPressed();
    LabeledTextField* emailField() const { return email_; }
    CustomButton* nextButton() const { return button_; }

private:
    void render(const ForgotPasswordState& state);

    std::shared_ptr<ForgotPasswordNotifier> holder_;
    AuthScaffold* scaffold_;
    LabeledTextField* email_;
    CustomButton* button_;
};

}  // namespace stocura
