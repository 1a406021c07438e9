/*
 * Shows the signed-in user's name and masked e-mail, lets the name be edited in a bottom sheet,
 * and deletes the account after a confirmation dialog. render follows both the profile and auth
 * notifiers: with no user it shows a spinner while loading or a message afterwards; with a user it
 * fills the tiles and caches name and e-mail for the tile callbacks. Saving and deleting run as
 * coroutines that show the global loading overlay, hide it on every exit including exceptions, and
 * touch the page or sheet afterwards only if they still exist.
 */
#include "features/my_account/ui/pages/personal_information_page.h"

#include <QLabel>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/routes/navigator.h"
#include "core/routes/popup_route.h"
#include "core/utils/utils.h"
#include "core/widget/page_layout.h"
#include "core/widget/platform_dialog.h"
#include "core/widget/platform_modal_bottom_sheet.h"
#include "core/widget/spinner.h"
#include "features/auth/provider/auth_notifier.h"
#include "features/auth/provider/auth_providers.h"
#include "features/my_account/provider/account_providers.h"
#include "features/my_account/provider/profile_notifier.h"
#include "features/my_account/ui/widgets/account_page_frame.h"
#include "features/my_account/ui/widgets/personal_info_widgets.h"

namespace stocura::account {

namespace {
// Closes the sheet or dialog that shows `widget`.
void closeRouteOf(QWidget* widget) {
    // Walks up from the widget to the first PopupRoute ancestor and asks its navigator to remove
    // that route; with no such ancestor, or no navigator, nothing is closed.
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (qobject_cast<PopupRoute*>(w)) {
            if (Navigator* navigator = Navigator::of(w)) navigator->removeRoute(w);
            return;
        }
}
}  // namespace

QString PersonalInformationPage::maskEmail(const QString& email) {
    const QStringList parts = email.split(QLatin1Char('@'));
    if (parts.size() != 2) return email;
    const QString& local = parts[0];
    if (local.size() <= 2) return email;
    return local.left(2) + QString(local.size() - 2, QLatin1Char('*')) + QLatin1Char('@') + parts[1];
}

QWidget* PersonalInformationPage::create() {
    return new PersonalInformationPage(read(profileProvider), read(authProvider));
}

PersonalInformationPage::PersonalInformationPage(std::shared_ptr<ProfileNotifier> profile,
                                                 std::shared_ptr<AuthNotifier> auth, QWidget* parent)
    : QWidget(parent), profile_(std::move(profile)), auth_(std::move(auth)) {
    setObjectName(QStringLiteral("PersonalInformationPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    frame_ = new AccountPageFrame({.title = QStringLiteral("Personal information")}, this);
    layout->addWidget(frame_);
    QVBoxLayout* column = frame_->column();

    // The spinner or the message, centred in the body while no user is loaded.
    placeholder_ = new QWidget(this);
    auto* placeholderLayout = new QVBoxLayout(placeholder_);
    placeholderLayout->setContentsMargins(0, scaledH(160), 0, 0);
    spinner_ = new Spinner(QColor(0xFF007AFF), 3.0, placeholder_);
    spinner_->setObjectName(QStringLiteral("profileSpinner"));
    placeholderLayout->addWidget(spinner_, 0, Qt::AlignHCenter);
    message_ = accountLabel(QString(), 15, QFont::Medium, QColor(0xFF6C757D), placeholder_);
    message_->setObjectName(QStringLiteral("profileMessage"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    placeholderLayout->addWidget(message_);
    column->addWidget(placeholder_);

    list_ = new QWidget(this);
    list_->setObjectName(QStringLiteral("personalInformationList"));
    auto* listLayout = new QVBoxLayout(list_);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(scaledH(6));
    listLayout->addWidget(
        accountLabel(QStringLiteral("Personal information"), 18, QFont::Bold, QColor(0xFF1A1A1A), list_));
    nameTile_ = new InfoTile(
        QStringLiteral("Name"), QString(), QStringLiteral("Edit"), [this] { showEditNameSheet(shownName_); }, list_);
    nameTile_->setObjectName(QStringLiteral("nameTile"));
    listLayout->addWidget(nameTile_);
    emailTile_ = new InfoTile(QStringLiteral("E-mail address"), QString(), std::nullopt, {}, list_);
    emailTile_->setObjectName(QStringLiteral("emailTile"));
    listLayout->addWidget(emailTile_);
    listLayout->addSpacing(scaledH(16));
    // Reads shownEmail_ at tap time, so the dialog names the last rendered address.
    deleteSection_ = new DeleteAccountSection([this] { confirmDeleteAccount(shownEmail_); }, list_);
    listLayout->addWidget(deleteSection_);
    column->addWidget(list_);
    column->addStretch(1);

    profileSubscription_ = profile_->listen([this](const ProfileState&, const ProfileState&) { render(); });
    authSubscription_ = auth_->listen([this](const AuthState&, const AuthState&) { render(); });
    render();
}

void PersonalInformationPage::render() {
    const ProfileState& state = profile_->state();
    const bool hasUser = state.user.has_value();
    // With no user, the spinner shows while loading and the message once loading ends; the message
    // falls back to a generic text when the state carries no error.
    spinner_->setVisible(!hasUser && state.isLoading);
    message_->setVisible(!hasUser && !state.isLoading);
    message_->setText(state.error.value_or(QStringLiteral("Unable to load personal information.")));
    list_->setVisible(hasUser);
    placeholder_->setVisible(!hasUser);
    // Without a user the cached name and e-mail keep their last values; the list is hidden then.
    if (hasUser) {
        shownName_ = state.user->name;
        shownEmail_ = state.user->email;
        nameTile_->valueLabel()->setText(shownName_);
        emailTile_->valueLabel()->setText(maskEmail(shownEmail_));
    }
    // The delete section's busy look follows the auth notifier's loading flag.
    deleteSection_->setDeleting(auth_->state().isLoading);
}

void PersonalInformationPage::showEditNameSheet(const QString& name) {
    const QString initial = name.trimmed();
    QPointer<PersonalInformationPage> self(this);
    // The closer holds a guarded page pointer, so calling it after the page is gone does nothing;
    // sheet_ is likewise cleared once the sheet is destroyed.
    auto closeSheet = [self] {
        if (self && self->sheet_) closeRouteOf(self->sheet_);
    };
    ModalSheetOptions options;
    options.backgroundColor = QColor(Qt::white);
    options.isScrollControlled = true;
    (void)showPlatformModalBottomSheet(
        this,
        [this, initial, closeSheet] {
            auto* sheet = new EditNameSheet(initial, closeSheet, closeSheet,
                                            [this](QString text) { return saveName(std::move(text)); });
            // sheet_ is assigned inside the builder, so it refers to a sheet only once one has
            // actually been built.
            sheet_ = sheet;
            return sheet;
        },
        options);
}

QCoro::Task<bool> PersonalInformationPage::saveName(QString text) {
    StillShown<PersonalInformationPage> shown(this);
    const auto profile = profile_;
    const QString trimmed = text.trimmed();
    // Whitespace-only input is refused here with a toast, before any overlay or request.
    if (trimmed.isEmpty()) {
        Utils::showMyToast(QStringLiteral("Please enter at least one name."));
        co_return false;
    }
    Utils::showAppLoading();
    bool ok = false;
    // The overlay must also be hidden on the exceptional path, so the exception is caught, the
    // overlay hidden, and the exception rethrown unchanged.
    try {
        ok = co_await profile->updateName(trimmed);
    } catch (...) {
        Utils::hideAppLoading();
        throw;
    }
    Utils::hideAppLoading();
    // After the await the page or the sheet may be gone; the result is still returned, but no
    // sheet is closed and no toast shown.
    if (!shown || !sheet_) co_return ok;
    if (ok) {
        closeRouteOf(sheet_);
        Utils::showMyToast(QStringLiteral("Name updated successfully"));
    } else {
        // The failure text is the profile state's error when set, else a generic one.
        Utils::showMyToast(profile->state().error.value_or(QStringLiteral("Failed to update profile.")));
    }
    co_return ok;
}

void PersonalInformationPage::confirmDeleteAccount(const QString& email) {
    QPointer<PersonalInformationPage> self(this);
    const QString content = QStringLiteral("Are you sure you want to permanently delete ") + email +
                            QStringLiteral(
                                "?\n\nThis will remove your account and all associated data. This action "
                                "cannot be undone.");
    // Cancel carries no callback; the destructive action pops the navigator's top route before
    // starting deletion.
    const QList<PlatformDialogAction> actions = {
        {QStringLiteral("Cancel")},
        {QStringLiteral("Delete forever"),
         [self] {
             // The dialog can outlive the page; a destroyed page means no pop and no deletion.
             if (!self) return;
             if (Navigator* navigator = Navigator::of(self.data())) navigator->pop();
             // Run detached so the dialog callback returns at once; deleteAccount reports its own
             // failure.
             runDetached(self->deleteAccount(), QStringLiteral("delete account"));
         },
         true},
    };
    (void)showPlatformDialog(this, QStringLiteral("Delete account"), content, actions, false);
}

QCoro::Task<> PersonalInformationPage::deleteAccount() {
    StillShown<PersonalInformationPage> shown(this);
    // The local copy keeps the auth notifier alive in the coroutine frame across the await.
    const auto auth = auth_;
    Utils::showAppLoading();
    bool deleted = false;
    try {
        deleted = co_await auth->deleteAccount();
    } catch (...) {
        Utils::hideAppLoading();
        throw;
    }
    Utils::hideAppLoading();
    // Only a failure is reported here, and only while the page is still shown; a successful
    // deletion shows nothing from this page.
    if (!deleted && shown)
        Utils::showErrorToast(auth->state().error.value_or(QStringLiteral("Failed to delete account.")), this);
}

}  // namespace stocura::account
