#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>
#include <memory>

#include "features/auth/provider/forgot_password_notifier.h"

namespace stocura {

class AuthScaffold;
class CustomButton;
class LabeledTextField;

// Sets the new password with the reset token (route "/reset-password").
class ResetPasswordPage : public QWidget {
    Q_OBJECT
public:
    // The route factory: the holders from the state container.
    static QWidget* create();
    explicit ResetPasswordPage(std::shared_ptr<ForgotPasswordNotifier> holder, QWidget* parent = nullptr);

    QCoro::Task<> onUpdatePressed();
    LabeledTextField* passwordField() const { return password_; }
    LabeledTextField* confirmationField() const { return confirmation_; }
    CustomButton* updateButton() const { return button_; }

private:
    void render(const ForgotPasswordState& state);

    std::shared_ptr<ForgotPasswordNotifier> holder_;
    AuthScaffold* scaffold_;
    LabeledTextField* password_;
    LabeledTextField* confirmation_;
    CustomButton* button_;
};

}  // namespace stocura
