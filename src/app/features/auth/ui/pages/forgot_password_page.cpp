/*
 * Builds the first reset page over the shared reset holder: one e-mail field with its rule and a
 * Next button. The field validates as the user types and again on Next. Only a valid address
 * reaches the holder's sendOtp, which navigates to the code page on success. The page binds to the
 * holder's state to show loading and withhold Next's action, and toasts each published error.
 */
#include "features/auth/ui/pages/forgot_password_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/routes/navigator.h"
#include "core/utils/utils.h"
#include "core/widget/custom_button.h"
#include "features/auth/provider/auth_field_rules.h"
#include "features/auth/provider/auth_providers.h"
#include "features/auth/ui/widgets/auth_scaffold.h"
#include "features/auth/ui/widgets/labeled_text_field.h"
#include "state/bind.h"

namespace stocura {

QWidget* ForgotPasswordPage::create() { return new ForgotPasswordPage(read(forgotPasswordProvider)); }

ForgotPasswordPage::ForgotPasswordPage(std::shared_ptr<ForgotPasswordNotifier> holder, QWidget* parent)
    : QWidget(parent), holder_(std::move(holder)) {
    setObjectName(QStringLiteral("ForgotPasswordPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new AuthScaffold({.appBar = true, .limitWidth = true}, this);
    layout->addWidget(scaffold_);
    QVBoxLayout* form = scaffold_->form();

    form->addWidget(AuthScaffold::header(QStringLiteral("Forgot Password?"), this));
    auto* lead = AuthScaffold::mutedLine(QStringLiteral("Enter your account email to reset your password"), this);
    form->addWidget(lead);
    email_ = new LabeledTextField(QStringLiteral("email"), QStringLiteral("E-mail"), false, this);
    email_->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    email_->setRule(auth_rules::resetEmail);
    // The message shows, changes or goes away as the user types.
    connect(email_->edit(), &QLineEdit::textEdited, this, [this] { email_->validate(); });
    // Return starts the same request as Next, but only when no request is in flight.
    connect(email_->edit(), &QLineEdit::returnPressed, this, [this] {
        if (!holder_->state().isLoading) runDetached(onNextPressed(), QStringLiteral("reset request"));
    });
    form->addWidget(email_);
    Navigator::setFirstFocus(this, email_->edit());
    // Created without an action; render gives it one whenever the state is not loading.
    button_ = new CustomButton(buttonLabel(QStringLiteral("Next")), std::function<void()>(), this);
    button_->setObjectName(QStringLiteral("nextButton"));
    form->addWidget(button_);
    form->addStretch(1);

    // Errors are toasted for as long as the page exists, also under another page.
    bindState<ForgotPasswordNotifier>(
        this, holder_, [this](const ForgotPasswordState& state) { render(state); },
        [](const ForgotPasswordState&, const ForgotPasswordState& next) {
            if (next.error) Utils::showMyToast(*next.error);
        });
}

void ForgotPasswordPage::render(const ForgotPasswordState& state) {
    scaffold_->setLoading(state.isLoading);
    // An empty action while loading keeps a second request from starting.
    button_->setOnPressed(state.isLoading ? std::function<void()>()
                                          : [this] { runDetached(onNextPressed(), QStringLiteral("reset request")); });
}

QCoro::Task<> ForgotPasswordPage::onNextPressed() {
    // An invalid address shows its message under the field, and nothing is sent.
    if (!email_->validate()) co_return;
    // The holder is copied so it stays alive across the await even if the page is destroyed
    // meanwhile.
    const auto holder = holder_;
    // The accepted flag is not needed here: sendOtp navigates itself, and failures come back as
    // toasted errors.
    co_await holder->sendOtp(this, email_->text());
}

}  // namespace stocura
