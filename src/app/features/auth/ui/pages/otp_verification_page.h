#pragma once

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>
#include <memory>
#include <optional>

#include "features/auth/provider/email_verification_notifier.h"
#include "features/auth/provider/resend_countdown.h"

class QLabel;

namespace stocura {

class AuthLinkRow;
class AuthScaffold;
class CustomButton;
class OtpCodeField;

// Confirms an account's e-mail with the mailed code (route "/otp-verification").
class OtpVerificationPage : public QWidget {
    Q_OBJECT
public:
    // The route factory: the holder and the clock from the state container;
    // a text argument is the e-mail the code was sent to.
    static QWidget* create(const QVariant& argument);
    OtpVerificationPage(std::shared_ptr<EmailVerificationNotifier> holder, std::shared_ptr<Scheduler> scheduler,
                        std::optional<QString> email, QWidget* parent = nullptr);

    void startTimer();
    QCoro::Task<> onVerifyPressed();
    QCoro::Task<> onResendPressed();

    OtpCodeField* codeField() const { return code_; }
    QLabel* countdownLine() const { return countdownLine_; }
    AuthLinkRow* resendRow() const { return resendRow_; }
    CustomButton* verifyButton() const { return button_; }
    const ResendCountdown& countdown() const { return countdown_; }

private:
    void render(const EmailVerificationState& state);
    void renderCountdown();

    std::shared_ptr<EmailVerificationNotifier> holder_;
    ResendCountdown countdown_;
    AuthScaffold* scaffold_;
    OtpCodeField* code_;
    QLabel* countdownLine_;
    CustomButton* button_;
    AuthLinkRow* resendRow_;
};

}  // namespace stocura
