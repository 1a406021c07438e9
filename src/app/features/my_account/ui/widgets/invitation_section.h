#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>
#include <memory>

#include "features/my_account/data/models/account_invitation.h"
#include "state/event_stream.h"

class QLabel;
class QVBoxLayout;

namespace stocura {
class CustomButton;
class InvitationNotifier;
}  // namespace stocura

namespace stocura::account {

// One pending invitation: organisation and role, "Accept", who invited and
// until when.
class InvitationTile : public QWidget {
    Q_OBJECT
public:
    InvitationTile(const AccountInvitation& invitation, bool accepting, std::function<void()> onAccept,
                   QWidget* parent = nullptr);
    CustomButton* acceptButton() const { return accept_; }
    QLabel* expiresLabel() const { return expires_; }
    bool expiresInRed() const { return expiredLook_; }

private:
    CustomButton* accept_;
    QLabel* expires_;
    bool expiredLook_ = false;
};

// The invitations in a white card: a spinner on the first load, the error
// with "Try again", the empty text, or the list.
class InvitationSection : public QWidget {
    Q_OBJECT
public:
    enum class View { loading, message, empty, list };

    explicit InvitationSection(std::shared_ptr<InvitationNotifier> invitations, QWidget* parent = nullptr);
    View view() const { return view_; }
    QList<InvitationTile*> tiles() const;

    QCoro::Task<> acceptInvitation(QString token);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void render();

    std::shared_ptr<InvitationNotifier> invitations_;
    Subscription subscription_;
    QVBoxLayout* body_;
    QWidget* content_ = nullptr;
    View view_ = View::empty;
};

}  // namespace stocura::account
