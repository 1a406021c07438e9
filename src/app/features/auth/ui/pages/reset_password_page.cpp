/*
 * Builds the new-password form on an AuthScaffold with an app bar: a new-password field, a
 * confirmation field checked against it, and an Update button in the full-width footer. The
 * ForgotPasswordNotifier's state drives the barrier and the button's action, and toasts its
 * errors. Update validates both fields, then awaits resetPassword with both texts.
 */
#include "features/auth/ui/pages/reset_password_page.h"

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

QWidget* ResetPasswordPage::create() { return new ResetPasswordPage(read(forgotPasswordProvider)); }

ResetPasswordPage::ResetPasswordPage(std::shared_ptr<ForgotPasswordNotifier> holder, QWidget* parent)
    : QWidget(parent), holder_(std::move(holder)) {
    setObjectName(QStringLiteral("ResetPasswordPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new AuthScaffold({.appBar = true}, this);
    layout->addWidget(scaffold_);
    QVBoxLayout* form = scaffold_->form();

    form->addWidget(AuthScaffold::header(QStringLiteral("Create New Password"), this));
    password_ = new LabeledTextField(QStringLiteral("newPassword"), QStringLiteral("New Password"), true, this);
    password_->setRule(auth_rules::newPassword);
    confirmation_ =
        new LabeledTextField(QStringLiteral("confirmation"), QStringLiteral("Confirm Password"), true, this);
    // The rule reads password_ when it is evaluated, not when it is set, so the confirmation is
    // compared with the current new password.
    confirmation_->setRule([this](const QString& text) { return auth_rules::confirmation(text, password_->text()); });
    form->addWidget(password_);
    form->addWidget(confirmation_);
    moveOnWithEnter({password_, confirmation_});
    Navigator::setFirstFocus(this, password_->edit());
    connect(confirmation_->edit(), &QLineEdit::returnPressed, this, [this] {
        // Enter in the confirmation field submits, guarded by isLoading like the button.
        if (!holder_->state().isLoading) runDetached(onUpdatePressed(), QStringLiteral("reset password"));
    });
    form->addStretch(1);

    button_ = new CustomButton(buttonLabel(QStringLiteral("Update")), std::function<void()>(), this);
    button_->setObjectName(QStringLiteral("updateButton"));
    // The button sits in the footer, under the scroll area, instead of in the form column.
    scaffold_->footer()->addWidget(button_);

    // Errors are toasted for as long as the page exists, also under another page.
    bindState<ForgotPasswordNotifier>(
        this, holder_, [this](const ForgotPasswordState& state) { render(state); },
        [](const ForgotPasswordState&, const ForgotPasswordState& next) {
            if (next.error) Utils::showMyToast(*next.error);
        });
}

void ResetPasswordPage::render(const ForgotPasswordState& state) {
    scaffold_->setLoading(state.isLoading);
    // While loading, the button has no action.
    button_->setOnPressed(state.isLoading ? std::function<void()>() : [this] {
        runDetached(onUpdatePressed(), QStringLiteral("reset password"));
    });
}

QCoro::Task<> ResetPasswordPage::onUpdatePressed() {
    const bool passwordOk = password_->validate();
    // Both fields are validated before the test, so both show their errors.
    const bool confirmationOk = confirmation_->validate();
    if (!passwordOk || !confirmationOk) co_return;
    // A copy of the shared pointer keeps the notifier alive through the await.
    const auto holder = holder_;
    co_await holder->resetPassword(this, password_->text(), confirmation_->text());
}

}  // namespace stocura
