#include "features/auth/ui/pages/forgot_password_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/routes/screen_context_of.h"
#include "core/utils/utils.h"
#include "core/widget/custom_button.h"
#include "features/auth/provider/auth_field_rules.h"
#include "features/auth/ui/widgets/auth_scaffold.h"
#include "features/auth/ui/widgets/labeled_text_field.h"

namespace stocura {

ForgotPasswordPage::ForgotPasswordPage(std::shared_ptr<ForgotPasswordNotifier> holder, QWidget* parent)
    : QWidget(parent), holder_(std::move(holder)) {
    setObjectName(QStringLiteral("ForgotPasswordPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new AuthScaffold({.appBar = true, .limitWidth = true}, this);
    layout->addWidget(scaffold_);
    QVBoxLayout* form = scaffold_->form();

    form->addWidget(AuthScaffold::header(QStringLiteral("Forgot Password?"), 24, this));
    auto* lead = AuthScaffold::text(QStringLiteral("Enter your account email to reset your password"), 14,
                                    QFont::Normal, QColor(0xFF616161), this);
    lead->setAlignment(Qt::AlignCenter);
    form->addWidget(lead);
    email_ = new LabeledTextField(QStringLiteral("email"), QStringLiteral("E-mail"), false, this);
    email_->edit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    email_->setRule(auth_rules::resetEmail);
    // The message shows, changes or goes away as the user types.
    connect(email_->edit(), &QLineEdit::textEdited, this, [this] { email_->validate(); });
    connect(email_->edit(), &QLineEdit::returnPressed, this, [this] {
        if (!holder_->state().isLoading) runDetached(onNextPressed(), QStringLiteral("reset request"));
    });
    form->addWidget(email_);
    button_ = new CustomButton(buttonLabel(QStringLiteral("Next")), std::function<void()>(), this);
    button_->setObjectName(QStringLiteral("nextButton"));
    form->addWidget(button_);
    form->addStretch(1);

    subscription_ = holder_->listen([this](const ForgotPasswordState&, const ForgotPasswordState& next) {
        render(next);
        if (next.error) Utils::showMyToast(*next.error);
    });
    render(holder_->state());
}

void ForgotPasswordPage::render(const ForgotPasswordState& state) {
    scaffold_->setLoading(state.isLoading);
    button_->setOnPressed(state.isLoading ? std::function<void()>()
                                          : [this] { runDetached(onNextPressed(), QStringLiteral("reset request")); });
}

QCoro::Task<> ForgotPasswordPage::onNextPressed() {
    if (!email_->validate()) co_return;
    const auto holder = holder_;
    co_await holder->sendOtp(screenContextOf(this), email_->text());
}

}  // namespace stocura
