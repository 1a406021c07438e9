#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>
#include <memory>

namespace stocura {
class InvitationNotifier;
}

namespace stocura::account {

class AccountPageFrame;
class InvitationSection;

// The pending invitations behind "/account-invitations". Loads once when
// nothing was loaded; a pull loads again.
class InvitationPage : public QWidget {
    Q_OBJECT
public:
    explicit InvitationPage(std::shared_ptr<InvitationNotifier> invitations, QWidget* parent = nullptr);
    static QWidget* create();
    AccountPageFrame* frame() const { return frame_; }
    InvitationSection* section() const { return section_; }

private:
    QCoro::Task<> refresh();

    std::shared_ptr<InvitationNotifier> invitations_;
    AccountPageFrame* frame_;
    InvitationSection* section_;
};

}  // namespace stocura::account
