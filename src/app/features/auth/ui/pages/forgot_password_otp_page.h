/*
 * Declares the reset-code page, which owns its resend countdown by value and shares the reset
 * holder. The accessors expose the child widgets and the countdown to outside code. The page
 * creates and parents those widgets itself.
 */
#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>
#include <memory>

#include "features/auth/provider/forgot_password_notifier.h"
#include "features/auth/provider/resend_countdown.h"

class QLabel;

namespace stocura {

class AuthLinkRow;
class AuthScaffold;
class CustomButton;
class OtpCodeField;

// The password-reset code page (route "/forgot-password-otp"); the e-mail
// comes from the reset holder.
class ForgotPasswordOtpPage : public QWidget {
    Q_OBJECT
public:
    // The route factory: the holders from the state container.
    static QWidget* create();
    ForgotPasswordOtpPage(std::shared_ptr<ForgotPasswordNotifier> holder, std::shared_ptr<Scheduler> scheduler,
                          QWidget* parent = nullptr);

    // Restarts the resend countdown at its full length and redraws its line.
    void startTimer();
    void onVerifyPressed();
    QCoro::Task<> onResendPressed();

    OtpCodeField* codeField() const { return code_; }
    QLabel* codeError() const { return codeError_; }
    QLabel* countdownLine() const { return countdownLine_; }
    AuthLinkRow* resendRow() const { return resendRow_; }
    CustomButton* verifyButton() const { return button_; }
    const ResendCountdown& countdown() const { return countdown_; }

private:
    void render(const ForgotPasswordState& state);
    void renderCountdown();

    std::shared_ptr<ForgotPasswordNotifier> holder_;
    // Declared after holder_ and before the widget pointers. Its change callback runs only after
    // start(), once those widgets exist.
    ResendCountdown countdown_;
    AuthScaffold* scaffold_;
    QLabel* sentTo_;
    OtpCodeField* code_;
    QLabel* codeError_;
    QLabel* countdownLine_;
    CustomButton* button_;
    AuthLinkRow* resendRow_;
};

}  // namespace stocura
