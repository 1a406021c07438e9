#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>
#include <memory>

#include "state/event_stream.h"

namespace stocura {
class AuthNotifier;
class DeviceConnectionNotifier;
class InvitationNotifier;
class ProfileNotifier;
}  // namespace stocura

namespace stocura::account {

class AccountMenuSection;
class AccountPageFrame;
class ProfileHeaderSection;

// The second tab of the dashboard: the profile header and the account menu.
// Fetches the profile and the invitations after its first frame, on a pull
// and after an avatar upload.
class MyAccountPage : public QWidget {
    Q_OBJECT
public:
    struct Holders {
        std::shared_ptr<ProfileNotifier> profile;
        std::shared_ptr<InvitationNotifier> invitations;
        std::shared_ptr<AuthNotifier> auth;
        std::shared_ptr<DeviceConnectionNotifier> deviceConnection;
    };
    explicit MyAccountPage(Holders holders, QWidget* parent = nullptr);
    // The page over the application's holders.
    static MyAccountPage* create(QWidget* parent = nullptr);

    // Profile and invitations together; never raises.
    QCoro::Task<> refresh();

    AccountPageFrame* frame() const { return frame_; }
    ProfileHeaderSection* header() const { return header_; }
    AccountMenuSection* menu() const { return menu_; }

private:
    void render();

    Holders holders_;
    AccountPageFrame* frame_;
    ProfileHeaderSection* header_;
    AccountMenuSection* menu_;
    Subscription profileSubscription_;
    Subscription deviceSubscription_;
};

}  // namespace stocura::account
