#pragma once

#include <QToolButton>

#include <memory>

#include "state/event_stream.h"

namespace stocura {
class InvitationNotifier;
}

namespace stocura::account {

// The mail button of the My account app bar: a red count badge while
// invitations are pending ("99+" above 99); a tap opens the invitations.
class InvitationAppBarAction : public QToolButton {
    Q_OBJECT
public:
    explicit InvitationAppBarAction(std::shared_ptr<InvitationNotifier> invitations, QWidget* parent = nullptr);

    int count() const { return count_; }
    // "" without a badge.
    QString badgeText() const;
    static QString badgeTextFor(int count);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<InvitationNotifier> invitations_;
    Subscription subscription_;
    int count_ = 0;
};

}  // namespace stocura::account
