/*
 * Builds the sign-up form on a width-limited AuthScaffold: name, e-mail, password and confirmation
 * fields, each with a rule. The AuthNotifier's state drives the barrier and the button, and toasts
 * its errors. submitLogin runs every rule, clears the focus, and compares the two passwords before
 * starting signUp as a detached task. The login link removes this page's route instead of pushing
 * a new one.
 */
#include "features/auth/ui/pages/sign_up_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/routes/navigator.h"
#include "core/theme/light_theme.h"
#include "core/utils/utils.h"
#include "core/widget/custom_button.h"
#include "features/auth/provider/auth_field_rules.h"
#include "features/auth/provider/auth_providers.h"
#include "features/auth/ui/widgets/auth_link_row.h"
#include "features/auth/ui/widgets/auth_scaffold.h"
#include "features/auth/ui/widgets/labeled_text_field.h"
#include "state/bind.h"

namespace stocura {

QWidget* SignUpPage::create() { return new SignUpPage(read(authProvider)); }

SignUpPage::SignUpPage(std::shared_ptr<AuthNotifier> auth, QWidget* parent) : QWidget(parent), auth_(std::move(auth)) {
    setObjectName(QStringLiteral("SignUpPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new AuthScaffold({.limitWidth = true}, this);
    layout->addWidget(scaffold_);
    QVBoxLayout* form = scaffold_->form();

    form->addWidget(AuthScaffold::header(QStringLiteral("Please sign up to use Stock-taking feature"), this,
                                         TextStyle::titleMedium));
    name_ = new LabeledTextField(QStringLiteral("name"), QStringLiteral("Name"), false, this);
    name_->setRule(auth_rules::name);
    email_ = new LabeledTextField(QStringLiteral("email"), QStringLiteral("E-mail"), false, this);
    email_->setRule(auth_rules::email);
    password_ = new LabeledTextField(QStringLiteral("password"), QStringLiteral("Password"), true, this);
    password_->setRule(auth_rules::password);
    confirmation_ =
        new LabeledTextField(QStringLiteral("confirmation"), QStringLiteral("Confirm Password"), true, this);
    // The confirmation gets the password rule only; whether it matches the password is checked in
    // submitLogin.
    confirmation_->setRule(auth_rules::password);
    for (auto* field : {name_, email_, password_, confirmation_}) form->addWidget(field);
    moveOnWithEnter({name_, email_, password_, confirmation_});
    Navigator::setFirstFocus(this, name_->edit());
    connect(confirmation_->edit(), &QLineEdit::returnPressed, this, [this] {
        // Enter in the last field submits, unless a request is already loading.
        if (!auth_->state().isLoading) submitLogin();
    });

    button_ = new CustomButton(buttonLabel(QStringLiteral("Create Account")), std::function<void()>(), this);
    button_->setObjectName(QStringLiteral("createAccountButton"));
    form->addWidget(button_);
    form->addWidget(new AuthLinkRow(
        QStringLiteral("Already have an account? "), QStringLiteral("Please Login"), QStringLiteral("loginLink"),
        [this] {
            // This page's route is removed from the navigator, so no second login page is pushed.
            if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
        },
        this));
    form->addStretch(1);

    // Errors are toasted for as long as the page exists, also under another page.
    bindState<AuthNotifier>(
        this, auth_, [this](const AuthState& state) { render(state); },
        [](const AuthState&, const AuthState& next) {
            if (next.error) Utils::showMyToast(*next.error);
        });
}

void SignUpPage::render(const AuthState& state) {
    scaffold_->setLoading(state.isLoading);
    button_->setOnPressed(state.isLoading ? std::function<void()>() : [this] { submitLogin(); });
}

void SignUpPage::submitLogin() {
    bool valid = true;
    // validate() comes first in the && so it runs for every field even after one fails; with valid
    // first, the fields after the first failure would show no error.
    for (auto* field : {name_, email_, password_, confirmation_}) valid = field->validate() && valid;
    if (!valid) return;
    // The focus is cleared before the match check, so a mismatch also leaves no field focused.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    // The texts are compared exactly: "secret12" against "secret1" toasts and sends nothing, even
    // though both pass the password rule.
    if (password_->text() != confirmation_->text()) {
        Utils::showMyToast(QStringLiteral("Passwords do not match"));
        return;
    }
    // Both password texts are sent, along with the name and e-mail.
    runDetached(auth_->signUp(this, name_->text(), email_->text(), password_->text(), confirmation_->text()),
                QStringLiteral("sign-up"));
}

}  // namespace stocura
