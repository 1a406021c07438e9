/*
 * Shows the code-entry page: an OtpCodeField, a countdown line, a Verify button and a Resend link.
 * The EmailVerificationNotifier state drives the barrier and the button's action, and toasts its
 * errors. The ResendCountdown calls renderCountdown, which rewrites the line and greys the Resend
 * link while the countdown runs. A Verify press checks the code length and awaits verifyOtp. A
 * Resend press is ignored while the countdown runs; otherwise it awaits resendOtp and restarts the
 * countdown only when the resend is accepted.
 */
#include "features/auth/ui/pages/otp_verification_page.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/theme/light_theme.h"
#include "core/routes/navigator.h"
#include "core/utils/utils.h"
#include "core/widget/custom_button.h"
#include "core/widget/post_frame_callback.h"
#include "features/auth/provider/auth_providers.h"
#include "features/auth/ui/widgets/auth_link_row.h"
#include "features/auth/ui/widgets/auth_scaffold.h"
#include "features/auth/ui/widgets/otp_code_field.h"
#include "state/bind.h"
#include "time/scheduler.h"

namespace stocura {

QWidget* OtpVerificationPage::create(const QVariant& argument) {
    std::optional<QString> email;
    // Only a QString argument becomes the address; any other type, or an empty QVariant, leaves
    // email unset, and setEmail is then never called.
    if (argument.typeId() == QMetaType::QString) email = argument.toString();
    return new OtpVerificationPage(read(emailVerificationProvider), read(schedulerProvider), std::move(email));
}

OtpVerificationPage::OtpVerificationPage(std::shared_ptr<EmailVerificationNotifier> holder,
                                         std::shared_ptr<Scheduler> scheduler, std::optional<QString> email,
                                         QWidget* parent)
    : QWidget(parent), holder_(std::move(holder)), countdown_(std::move(scheduler), [this] { renderCountdown(); }) {
    setObjectName(QStringLiteral("OtpVerificationPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new AuthScaffold({.appBar = true}, this);
    layout->addWidget(scaffold_);
    QVBoxLayout* form = scaffold_->form();

    form->addWidget(AuthScaffold::header(QStringLiteral("Enter OTP"), this));
    auto* lead = AuthScaffold::mutedLine(QStringLiteral("A 6-digit OTP has been sent to your registered email."), this);
    form->addWidget(lead);
    code_ = new OtpCodeField(this);
    form->addWidget(code_, 0, Qt::AlignHCenter);
    Navigator::setFirstFocus(this, code_);
    // The field's submitted signal verifies directly, with the same isLoading guard as the button.
    connect(code_, &OtpCodeField::submitted, this, [this] {
        if (!holder_->state().isLoading) runDetached(onVerifyPressed(), QStringLiteral("verify code"));
    });
    countdownLine_ = AuthScaffold::mutedLine(QString(), this);
    countdownLine_->setObjectName(QStringLiteral("countdownLine"));
    form->addWidget(countdownLine_);
    button_ = new CustomButton(buttonLabel(QStringLiteral("Verify")), std::function<void()>(), this);
    button_->setObjectName(QStringLiteral("verifyButton"));
    form->addWidget(button_);
    resendRow_ = new AuthLinkRow(
        QStringLiteral("Didn't receive the Code? "), QStringLiteral("Resend"), QStringLiteral("resendLink"),
        [this] { runDetached(onResendPressed(), QStringLiteral("resend code")); }, this);
    form->addWidget(resendRow_);
    form->addStretch(1);

    // Errors are toasted for as long as the page exists, also under another page.
    bindState<EmailVerificationNotifier>(
        this, holder_, [this](const EmailVerificationState& state) { render(state); },
        [](const EmailVerificationState&, const EmailVerificationState& next) {
            if (next.error) Utils::showMyToast(*next.error);
        });
    if (email) {
        const QString address = *email;
        // On the code field: the page itself is covered by its children and gets no frame of its own.
        addPostFrameCallback(code_, [holder = holder_, address] { holder->setEmail(address); });
    }
    // Started last, after every widget renderCountdown uses exists.
    startTimer();
}

void OtpVerificationPage::startTimer() { countdown_.start(); }

void OtpVerificationPage::renderCountdown() {
    countdownLine_->setText(countdown_.line());
    // The link is accent-coloured only once the countdown has stopped.
    resendRow_->setLinkActive(!countdown_.running());
}

void OtpVerificationPage::render(const EmailVerificationState& state) {
    scaffold_->setLoading(state.isLoading);
    button_->setOnPressed(state.isLoading ? std::function<void()>()
                                          : [this] { runDetached(onVerifyPressed(), QStringLiteral("verify code")); });
}

QCoro::Task<> OtpVerificationPage::onVerifyPressed() {
    const QString code = code_->text();
    // The length is compared with kLength; a shorter or longer entry only toasts and sends
    // nothing.
    if (code.size() != OtpCodeField::kLength) {
        Utils::showMyToast(QStringLiteral("Please enter a 6-digit OTP."));
        co_return;
    }
    // A local copy keeps the notifier alive for the whole await, even if the page and its holder_
    // member are destroyed meanwhile.
    const auto holder = holder_;
    co_await holder->verifyOtp(this, code);
}

QCoro::Task<> OtpVerificationPage::onResendPressed() {
    if (countdown_.running()) co_return;
    // Taken before the await, so the check after it can tell whether this page may still be used.
    const StillShown<OtpVerificationPage> shown(this);
    const auto holder = holder_;
    const bool accepted = co_await holder->resendOtp();
    // The page can be closed while resendOtp runs, and then neither the toast nor the countdown is
    // touched.
    if (!shown) co_return;
    // A refusal or failure arrives as the holder's error toast; the countdown stays at 0.
    if (!accepted) co_return;
    Utils::showMyToast(QStringLiteral("A new OTP has been sent."));
    // The countdown restarts, which greys the link again until it runs out.
    startTimer();
}

}  // namespace stocura
