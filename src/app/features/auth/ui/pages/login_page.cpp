/*
 * Builds the sign-in form on an AuthScaffold, checks the e-mail and password fields against their
 * rules, and starts the AuthNotifier's login as a detached task. bindState hands every state to
 * render, which shows the loading barrier and takes the button's action away while a request runs.
 * A second callback toasts each state that carries an error. The links push the forgot-password
 * and sign-up routes on the nearest navigator.
 */
#include "features/auth/ui/pages/login_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/port/route_names.h"
#include "core/routes/navigator.h"
#include "core/utils/utils.h"
#include "core/widget/custom_button.h"
#include "features/auth/provider/auth_field_rules.h"
#include "features/auth/provider/auth_providers.h"
#include "features/auth/ui/widgets/auth_link_row.h"
#include "features/auth/ui/widgets/auth_scaffold.h"
#include "features/auth/ui/widgets/labeled_text_field.h"
#include "state/bind.h"

namespace stocura {

// The notifier is read from the state container, so this page gets the same AuthNotifier that
// other readers of authProvider get.
QWidget* LoginPage::create() { return new LoginPage(read(authProvider)); }

LoginPage::LoginPage(std::shared_ptr<AuthNotifier> auth, QWidget* parent) : QWidget(parent), auth_(std::move(auth)) {
    setObjectName(QStringLiteral("LoginPage"));
    auto* layout = new QVBoxLayout(this);
    // Zero margins let the scaffold fill the whole page.
    layout->setContentsMargins(0, 0, 0, 0);
    scaffold_ = new AuthScaffold({.limitWidth = true}, this);
    layout->addWidget(scaffold_);
    QVBoxLayout* form = scaffold_->form();

    form->addWidget(AuthScaffold::header(QStringLiteral("Welcome back"), this));
    email_ = new LabeledTextField(QStringLiteral("email"), QStringLiteral("E-mail"), false, this);
    email_->setRule(auth_rules::email);
    form->addWidget(email_);
    password_ = new LabeledTextField(QStringLiteral("password"), QStringLiteral("Password"), true, this);
    password_->setRule(auth_rules::password);
    form->addWidget(password_);
    moveOnWithEnter({email_, password_});
    Navigator::setFirstFocus(this, email_->edit());
    // Enter in the password field submits, with the same isLoading guard that render applies to
    // the button, so a request that is still running is not started twice.
    connect(password_->edit(), &QLineEdit::returnPressed, this, [this] {
        if (!auth_->state().isLoading) submitLogin();
    });

    auto* forgotRow = new QHBoxLayout();
    forgotRow->addStretch(1);
    auto* forgot = authTextButton(QStringLiteral("Forgot Password?"), QStringLiteral("forgotPasswordButton"), this);
    connect(forgot, &QPushButton::clicked, this, [this] {
        // Navigator::of may find no navigator, and then the click does nothing.
        if (Navigator* navigator = Navigator::of(this))
            navigator->pushNamed(QString::fromLatin1(Routes::kForgotPassword));
    });
    forgotRow->addWidget(forgot);
    form->addLayout(forgotRow);

    // The button starts with an empty action; render installs submitLogin from the notifier state.
    button_ = new CustomButton(buttonLabel(QStringLiteral("Login")), std::function<void()>(), this);
    button_->setObjectName(QStringLiteral("loginButton"));
    form->addWidget(button_);
    form->addWidget(new AuthLinkRow(
        QStringLiteral("First time here? "), QStringLiteral("Please Sign up."), QStringLiteral("signUpLink"),
        [this] {
            if (Navigator* navigator = Navigator::of(this)) navigator->pushNamed(QString::fromLatin1(Routes::kSignUp));
        },
        this));
    form->addStretch(1);

    // Errors are toasted for as long as the page exists, also under another page.
    bindState<AuthNotifier>(
        this, auth_, [this](const AuthState& state) { render(state); },
        [](const AuthState&, const AuthState& next) {
            // Only the new state's error is checked, and the previous state is ignored.
            if (next.error) Utils::showMyToast(*next.error);
        });
}

void LoginPage::render(const AuthState& state) {
    scaffold_->setLoading(state.isLoading);
    // While loading, an empty std::function leaves the button with no action.
    button_->setOnPressed(state.isLoading ? std::function<void()>() : [this] { submitLogin(); });
}

void LoginPage::submitLogin() {
    // Both fields are validated before either result is tested, so each one shows its own error; a
    // short-circuit would hide the password error behind a bad e-mail.
    const bool emailOk = email_->validate();
    const bool passwordOk = password_->validate();
    if (!emailOk || !passwordOk) return;
    // Focus is cleared before the barrier goes up, so setLoading records no field and gives the
    // focus back to the page when loading ends.
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    runDetached(auth_->login(this, email_->text(), password_->text()), QStringLiteral("login"));
}

}  // namespace stocura
