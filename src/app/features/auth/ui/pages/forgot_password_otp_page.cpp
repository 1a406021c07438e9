#include "features/auth/ui/pages/forgot_password_otp_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/routes/screen_context_of.h"
#include "core/theme/light_theme.h"
#include "core/utils/utils.h"
#include "core/widget/custom_button.h"
#include "features/auth/provider/auth_field_rules.h"
#include "features/auth/ui/widgets/auth_link_row.h"
#include "features/auth/ui/widgets/auth_scaffold.h"
#include "features/auth/ui/widgets/otp_code_field.h"

namespace stocura {

ForgotPasswordOtpPage::ForgotPasswordOtpPage(std::shared_ptr<ForgotPasswordNotifier> holder,
                                             std::shared_ptr<Scheduler> scheduler, QWidget* parent)
    : QWidget(parent), holder_(std::move(holder)), countdown_(std::move(scheduler), [this] { renderCountdown(); }) {
    setObjectName(QStringLiteral("ForgotPasswordOtpPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new AuthScaffold({.appBar = true, .title = QStringLiteral("Forgot Password")}, this);
    layout->addWidget(scaffold_);
    QVBoxLayout* form = scaffold_->form();

    form->addWidget(AuthScaffold::header(QStringLiteral("Enter OTP"), 24, this));
    sentTo_ = AuthScaffold::text(QString(), 14, QFont::Normal, QColor(0xFF616161), this);
    sentTo_->setObjectName(QStringLiteral("sentTo"));
    sentTo_->setAlignment(Qt::AlignCenter);
    form->addWidget(sentTo_);
    code_ = new OtpCodeField(this);
    form->addWidget(code_, 0, Qt::AlignHCenter);
    connect(code_, &OtpCodeField::submitted, this, [this] {
        if (!holder_->state().isLoading) onVerifyPressed();
    });
    codeError_ = AuthScaffold::text(QString(), 12, QFont::Normal, AppColors::error, this);
    codeError_->setObjectName(QStringLiteral("codeError"));
    codeError_->setAlignment(Qt::AlignCenter);
    codeError_->hide();
    form->addWidget(codeError_);
    countdownLine_ = AuthScaffold::text(QString(), 14, QFont::Normal, QColor(0xFF616161), this);
    countdownLine_->setObjectName(QStringLiteral("countdownLine"));
    countdownLine_->setAlignment(Qt::AlignCenter);
    form->addWidget(countdownLine_);
    button_ = new CustomButton(buttonLabel(QStringLiteral("Verify")), std::function<void()>(), this);
    button_->setObjectName(QStringLiteral("verifyButton"));
    form->addWidget(button_);
    resendRow_ = new AuthLinkRow(QStringLiteral("Didn't receive the Code? "), QStringLiteral("Resend"),
                                 QStringLiteral("resendLink"),
                                 [this] { runDetached(onResendPressed(), QStringLiteral("resend reset code")); }, this);
    form->addWidget(resendRow_);
    form->addStretch(1);

    subscription_ = holder_->listen([this](const ForgotPasswordState&, const ForgotPasswordState& next) {
        render(next);
        if (next.error) Utils::showMyToast(*next.error);
    });
    render(holder_->state());
    startTimer();
}

void ForgotPasswordOtpPage::startTimer() { countdown_.start(); }

void ForgotPasswordOtpPage::renderCountdown() {
    countdownLine_->setText(countdown_.line());
    resendRow_->setLinkActive(!countdown_.running());
}

void ForgotPasswordOtpPage::render(const ForgotPasswordState& state) {
    sentTo_->setText(QStringLiteral("An OTP has been sent to your email: ") + state.email);
    scaffold_->setLoading(state.isLoading);
    button_->setOnPressed(state.isLoading ? std::function<void()>() : [this] { onVerifyPressed(); });
}

void ForgotPasswordOtpPage::onVerifyPressed() {
    const auto problem = auth_rules::resetCode(code_->text());
    codeError_->setText(problem.value_or(QString()));
    codeError_->setVisible(problem.has_value());
    if (problem) return;
    runDetached(holder_->verifyOtp(screenContextOf(this), code_->text()), QStringLiteral("verify reset code"));
}

QCoro::Task<> ForgotPasswordOtpPage::onResendPressed() {
    if (countdown_.running()) co_return;
    const StillShown<ForgotPasswordOtpPage> shown(this);
    const auto holder = holder_;
    const QString email = holder->state().email;
    const bool accepted = co_await holder->sendOtp(screenContextOf(this), email, false);
    if (!shown) co_return;
    // Only an accepted resend says so and restarts; a failure arrives as the
    // holder's error toast and leaves the countdown at 0.
    if (!accepted) co_return;
    Utils::showMyToast(QStringLiteral("A new OTP has been sent."));
    startTimer();
}

}  // namespace stocura
