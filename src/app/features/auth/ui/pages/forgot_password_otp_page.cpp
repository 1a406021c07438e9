/*
 * Builds the reset-code page over the shared reset holder: a code field, a verify button, a
 * countdown line and a resend link. The page binds to the holder's state to redraw the e-mail line
 * and loading, and toasts each published error. The countdown redraws its line and turns the
 * resend link on only at zero. Verify checks the code locally before asking the holder. Resend
 * calls sendOtp without navigation and restarts the countdown only when the service accepted it.
 */
#include "features/auth/ui/pages/forgot_password_otp_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/theme/light_theme.h"
#include "core/routes/navigator.h"
#include "core/utils/utils.h"
#include "core/widget/custom_button.h"
#include "core/widget/text_label.h"
#include "features/auth/provider/auth_field_rules.h"
#include "features/auth/provider/auth_providers.h"
#include "features/auth/ui/widgets/auth_link_row.h"
#include "features/auth/ui/widgets/auth_scaffold.h"
#include "features/auth/ui/widgets/otp_code_field.h"
#include "state/bind.h"
#include "time/scheduler.h"

namespace stocura {

QWidget* ForgotPasswordOtpPage::create() {
    return new ForgotPasswordOtpPage(read(forgotPasswordProvider), read(schedulerProvider));
}

ForgotPasswordOtpPage::ForgotPasswordOtpPage(std::shared_ptr<ForgotPasswordNotifier> holder,
                                             std::shared_ptr<Scheduler> scheduler, QWidget* parent)
    : QWidget(parent), holder_(std::move(holder)), countdown_(std::move(scheduler), [this] { renderCountdown(); }) {
    setObjectName(QStringLiteral("ForgotPasswordOtpPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new AuthScaffold({.appBar = true, .title = QStringLiteral("Forgot Password")}, this);
    layout->addWidget(scaffold_);
    QVBoxLayout* form = scaffold_->form();

    form->addWidget(AuthScaffold::header(QStringLiteral("Enter OTP"), this));
    sentTo_ = AuthScaffold::mutedLine(QString(), this);
    sentTo_->setObjectName(QStringLiteral("sentTo"));
    form->addWidget(sentTo_);
    code_ = new OtpCodeField(this);
    form->addWidget(code_, 0, Qt::AlignHCenter);
    Navigator::setFirstFocus(this, code_);
    // A submit from the field is ignored while a request is in flight, as the button then has no
    // action.
    connect(code_, &OtpCodeField::submitted, this, [this] {
        if (!holder_->state().isLoading) onVerifyPressed();
    });
    codeError_ =
        textLabel(QString(), TextStyle::bodySmall, {.color = AppColors::error, .alignment = Qt::AlignCenter}, this);
    codeError_->setObjectName(QStringLiteral("codeError"));
    codeError_->hide();
    form->addWidget(codeError_);
    countdownLine_ = AuthScaffold::mutedLine(QString(), this);
    countdownLine_->setObjectName(QStringLiteral("countdownLine"));
    form->addWidget(countdownLine_);
    // Created without an action; render gives it one whenever the state is not loading.
    button_ = new CustomButton(buttonLabel(QStringLiteral("Verify")), std::function<void()>(), this);
    button_->setObjectName(QStringLiteral("verifyButton"));
    form->addWidget(button_);
    resendRow_ = new AuthLinkRow(
        QStringLiteral("Didn't receive the Code? "), QStringLiteral("Resend"), QStringLiteral("resendLink"),
        [this] { runDetached(onResendPressed(), QStringLiteral("resend reset code")); }, this);
    form->addWidget(resendRow_);
    form->addStretch(1);

    // Errors are toasted for as long as the page exists, also under another page.
    bindState<ForgotPasswordNotifier>(
        this, holder_, [this](const ForgotPasswordState& state) { render(state); },
        [](const ForgotPasswordState&, const ForgotPasswordState& next) {
            if (next.error) Utils::showMyToast(*next.error);
        });
    // Started last, once countdownLine_ and resendRow_ exist, because start() runs onChange at
    // once.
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
    // While loading, the button gets an empty action, so a second verify cannot start.
    button_->setOnPressed(state.isLoading ? std::function<void()>() : [this] { onVerifyPressed(); });
}

void ForgotPasswordOtpPage::onVerifyPressed() {
    // The code is checked locally first. A problem text shows under the field and no request is
    // sent.
    const auto problem = auth_rules::resetCode(code_->text());
    codeError_->setText(problem.value_or(QString()));
    codeError_->setVisible(problem.has_value());
    if (problem) return;
    runDetached(holder_->verifyOtp(this, code_->text()), QStringLiteral("verify reset code"));
}

QCoro::Task<> ForgotPasswordOtpPage::onResendPressed() {
    // This guard stops a direct call from resending before the countdown reaches zero.
    if (countdown_.running()) co_return;
    const StillShown<ForgotPasswordOtpPage> shown(this);
    // The holder is copied so it outlives the page across the await; members are used afterwards
    // only once shown says the page still exists.
    const auto holder = holder_;
    // The resend goes to the address the holder kept from the first request.
    const QString email = holder->state().email;
    const bool accepted = co_await holder->sendOtp(this, email, false);
    if (!shown) co_return;
    // Only an accepted resend says so and restarts; a failure arrives as the
    // holder's error toast and leaves the countdown at 0.
    if (!accepted) co_return;
    Utils::showMyToast(QStringLiteral("A new OTP has been sent."));
    startTimer();
}

}  // namespace stocura
