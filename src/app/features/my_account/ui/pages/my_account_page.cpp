/*
 * Builds the account tab: a header over the profile state, a menu with logout and a
 * reader-connected flag, and an app-bar action for invitations. Subscriptions to the profile and,
 * when present, the device-connection notifier re-render on every change. refresh fetches the
 * profile and invitations concurrently and logs failures instead of raising them; it runs after
 * the window's first frame, on a pull and from the header's callback.
 */
#include "features/my_account/ui/pages/my_account_page.h"

#include <QLoggingCategory>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/widget/page_layout.h"
#include "core/widget/post_frame_callback.h"
#include "features/auth/provider/auth_providers.h"
#include "features/device_page/provider/device_connection_notifier.h"
#include "features/my_account/provider/account_providers.h"
#include "features/my_account/ui/widgets/account_menu_section.h"
#include "features/my_account/ui/widgets/account_page_frame.h"
#include "features/my_account/ui/widgets/invitation_app_bar_action.h"
#include "features/my_account/ui/widgets/profile_header_section.h"

Q_LOGGING_CATEGORY(lcAccount, "stocura.account")

namespace stocura::account {

namespace {

// Both operations together; each never raises.
QCoro::Task<> fetchBoth(std::shared_ptr<ProfileNotifier> profile, std::shared_ptr<InvitationNotifier> invitations) {
    // Both tasks are created before either is awaited; QCoro tasks start eagerly, so the two
    // requests run at the same time and the wait is that of the slower one.
    auto fetch = profile->fetchProfile();
    auto load = invitations->refresh();
    co_await std::move(fetch);
    co_await std::move(load);
}

}  // namespace

MyAccountPage* MyAccountPage::create(QWidget* parent) {
    return new MyAccountPage(
        {read(profileProvider), read(invitationProvider), read(authProvider), read(deviceConnectionProvider)}, parent);
}

MyAccountPage::MyAccountPage(Holders holders, QWidget* parent) : QWidget(parent), holders_(std::move(holders)) {
    setObjectName(QStringLiteral("MyAccountPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    frame_ = new AccountPageFrame({.title = QStringLiteral("My account"),
                                   .backButton = false,
                                   .onRefresh = [this]() -> QCoro::Task<> { co_await refresh(); }},
                                  this);
    layout->addWidget(frame_);
    frame_->addAction(new InvitationAppBarAction(holders_.invitations, frame_));

    header_ = new ProfileHeaderSection([this]() -> QCoro::Task<> { co_await refresh(); }, this);
    frame_->column()->addWidget(header_);
    frame_->column()->addSpacing(scaledH(14));
    auto auth = holders_.auth;
    // The logout callback captures the auth pointer rather than the page, and does nothing when no
    // auth notifier was given.
    menu_ = new AccountMenuSection(
        [auth] {
            if (auth) runDetached(auth->logout(), QStringLiteral("logout"));
        },
        this);
    frame_->column()->addWidget(menu_);
    frame_->column()->addSpacing(scaledH(8));
    frame_->column()->addStretch(1);

    profileSubscription_ = holders_.profile->listen([this](const ProfileState&, const ProfileState&) { render(); });
    // Without a device-connection notifier there is no subscription, and render reports the reader
    // as not connected.
    if (holders_.deviceConnection)
        deviceSubscription_ = holders_.deviceConnection->listen(
            [this](const BleConnectionState&, const BleConnectionState&) { render(); });
    render();

    // After the first frame of its window: as the dashboard's second tab the
    // page is built hidden and still loads its data then.
    addWindowPostFrameCallback(this, [this] { runDetached(refresh(), QStringLiteral("my account refresh")); });
}

void MyAccountPage::render() {
    header_->setProfile(holders_.profile->state());
    menu_->setReaderConnected(holders_.deviceConnection &&
                              holders_.deviceConnection->state().connectedDevice.has_value());
}

QCoro::Task<> MyAccountPage::refresh() {
    try {
        // fetchBoth takes the notifiers by value, so it holds its own copies before its first
        // suspension.
        co_await fetchBoth(holders_.profile, holders_.invitations);
    } catch (...) {
        // Every exception ends here and is only logged, so refresh can be run detached or awaited
        // by the pull without raising.
        qCWarning(lcAccount).noquote() << "Refresh failed:" << describeException(std::current_exception());
    }
}

}  // namespace stocura::account
