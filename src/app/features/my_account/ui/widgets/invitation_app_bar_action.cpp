/*
 * A tool button that paints a mail icon with a red badge of the pending invitation count and
 * pushes the invitations route when tapped. It keeps its own copy of the count, read from the
 * notifier at construction and then updated by a subscription. The subscription repaints only when
 * the number changes. paintEvent turns that copy into badge text through badgeTextFor and draws
 * nothing more when the text is empty.
 */
#include "features/my_account/ui/widgets/invitation_app_bar_action.h"

#include <QPainter>

#include "core/port/route_names.h"
#include "core/routes/navigator.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/page_layout.h"
#include "features/my_account/provider/invitation_notifier.h"
#include "features/my_account/ui/widgets/account_icons.h"
#include "features/my_account/ui/widgets/account_page_frame.h"

namespace stocura::account {

InvitationAppBarAction::InvitationAppBarAction(std::shared_ptr<InvitationNotifier> invitations, QWidget* parent)
    : QToolButton(parent), invitations_(std::move(invitations)) {
    setObjectName(QStringLiteral("invitationAppBarAction"));
    setToolTip(QStringLiteral("Invitations"));
    setAutoRaise(true);
    const int side = scaledR(44);
    setFixedSize(side, side);
    // The count is read before listening, so the first paint shows the current state without
    // waiting for a change.
    count_ = static_cast<int>(invitations_->state().invitations.size());
    // Only the size of the next state matters; a change that leaves the count equal skips the
    // repaint.
    subscription_ = invitations_->listen([this](const InvitationState&, const InvitationState& next) {
        const int count = static_cast<int>(next.invitations.size());
        if (count == count_) return;
        count_ = count;
        update();
    });
    connect(this, &QToolButton::clicked, this, [this] {
        if (Navigator* navigator = Navigator::of(this))
            navigator->pushNamed(QString::fromLatin1(Routes::kAccountInvitations));
    });
}

QString InvitationAppBarAction::badgeTextFor(int count) {
    // Zero or a negative count gives empty text, meaning no badge; 5 gives "5" and 100 gives
    // "99+".
    if (count <= 0) return QString();
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

QString InvitationAppBarAction::badgeText() const { return badgeTextFor(count_); }

void InvitationAppBarAction::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int icon = scaledR(24);
    // The icon is centred in the button, and the badge is placed relative to it.
    const QPoint origin((width() - icon) / 2, (height() - icon) / 2);
    painter.drawPixmap(origin,
                       accountIcon(AccountIcon::mail, QSize(icon, icon), QColor(0xFF1A1A1A), devicePixelRatioF()));
    const QString text = badgeText();
    if (text.isEmpty()) return;
    QFont font = painter.font();
    font.setPixelSize(scaledSp(10));
    font.setBold(true);
    painter.setFont(font);
    const int textWidth = painter.fontMetrics().horizontalAdvance(text);
    const double h = ResponsiveNum::r(16);
    // The pill is never narrower than it is tall, so a single digit gives a circle; longer text
    // adds 8 units of padding. With h = 16 and text 14 wide, w = max(16, 22) = 22.
    const double w = std::max(h, textWidth + ResponsiveNum::r(8));
    // The pill is centred on the icon's right edge and raised a third of its height above the
    // icon's top, so it sits over the top-right corner.
    const QRectF pill(origin.x() + icon - w / 2, origin.y() - h / 3, w, h);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xFFE53935));
    // A corner radius of half the height makes both ends fully round.
    painter.drawRoundedRect(pill, h / 2, h / 2);
    painter.setPen(Qt::white);
    painter.drawText(pill, Qt::AlignCenter, text);
}

}  // namespace stocura::account
