/*
 * Builds the invitations card. InvitationSection subscribes to the InvitationNotifier and rebuilds
 * all of its content on every state change through render, which picks one of four views from the
 * state and records it in `view_`. Each tile's Accept starts acceptInvitation detached. That
 * coroutine awaits the notifier and then shows a success or error toast only if the section is
 * still shown. paintEvent draws the white rounded card and its soft shadow behind the content.
 */
#include "features/my_account/ui/widgets/invitation_section.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/error/api_exception.h"
#include "core/utils/responsive_scale.h"
#include "core/utils/utils.h"
#include "core/widget/custom_button.h"
#include "core/widget/page_layout.h"
#include "core/widget/spinner.h"
#include "features/my_account/provider/invitation_notifier.h"
#include "features/my_account/ui/widgets/account_colors.h"
#include "features/my_account/ui/widgets/account_page_frame.h"
#include "features/my_account/ui/widgets/invitation_expiry.h"

namespace stocura::account {

namespace {

const QColor kBlue(0xFF007AFF);

// Label in a fixed grey column, the value in semi-bold beside it.
QWidget* infoRow(const QString& label, const QString& value, QColor valueColor, QLabel** valueOut, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(scaledW(8));
    auto* caption = accountLabel(label, 13, QFont::Normal, kGrey, row);
    // A fixed caption width lines up the values of consecutive rows in one column.
    caption->setFixedWidth(scaledW(84));
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(caption, 0, Qt::AlignTop);
    auto* text = accountLabel(value, 13, QFont::DemiBold, valueColor, row);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(text, 1, Qt::AlignTop);
    if (valueOut) *valueOut = text;
    return row;
}

// A bold heading over a grey wrapped body named "invitationMessage"; the error view and the empty
// view both use it.
QWidget* titledText(const QString& title, const QString& text, QWidget* parent) {
    auto* view = new QWidget(parent);
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(scaledH(8));
    column->addWidget(accountLabel(title, 17, QFont::Bold, kDark, view));
    auto* body = accountLabel(text, 14, QFont::Normal, kGrey, view);
    body->setObjectName(QStringLiteral("invitationMessage"));
    body->setWordWrap(true);
    column->addWidget(body);
    return view;
}

}  // namespace

InvitationTile::InvitationTile(const AccountInvitation& invitation, bool accepting, std::function<void()> onAccept,
                               QWidget* parent)
    : QWidget(parent) {
    // The object name carries the token, so a given invitation's tile can be found by name.
    setObjectName(QStringLiteral("invitationTile_") + invitation.token);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, scaledH(12), 0, scaledH(12));
    column->setSpacing(scaledH(6));
    auto* top = new QHBoxLayout();
    auto* names = new QVBoxLayout();
    names->setSpacing(scaledH(2));
    auto* organisation = accountLabel(invitation.organization.name, 16, QFont::Bold, kDark, this);
    organisation->setWordWrap(true);
    names->addWidget(organisation);
    names->addWidget(accountLabel(invitation.role.name, 14, QFont::DemiBold, kBlue, this));
    top->addLayout(names, 1);
    QWidget* content = nullptr;
    // While this invitation is being accepted, the button shows a white spinner and is given an
    // empty callback in place of onAccept.
    if (accepting) {
        auto* spinner = new Spinner(Qt::white, 2.0);
        const int side = scaledR(18);
        spinner->setFixedSize(side, side);
        content = spinner;
    } else {
        content = buttonLabel(QStringLiteral("Accept"), 14);
    }
    accept_ = new CustomButton(content, accepting ? std::function<void()>() : std::move(onAccept),
                               {.width = 96, .height = 38, .elevation = 0}, this);
    accept_->setObjectName(QStringLiteral("acceptButton"));
    top->addWidget(accept_, 0, Qt::AlignTop);
    column->addLayout(top);
    column->addWidget(
        infoRow(QStringLiteral("Invited by"),
                invitation.invitedBy.name + QStringLiteral(" (") + invitation.invitedBy.email + QStringLiteral(")"),
                kDark, nullptr, this));
    // Expiry is checked against the current time when the tile is built; render rebuilds tiles on
    // each state change, which runs the check again.
    expiredLook_ = isExpired(invitation.expiresAt);
    column->addWidget(infoRow(QStringLiteral("Expires"), formatExpiresAt(invitation.expiresAt),
                              expiredLook_ ? kRed : kDark, &expires_, this));
    expires_->setObjectName(QStringLiteral("expiresValue"));
}

InvitationSection::InvitationSection(std::shared_ptr<InvitationNotifier> invitations, QWidget* parent)
    : QWidget(parent), invitations_(std::move(invitations)) {
    setObjectName(QStringLiteral("invitationSection"));
    body_ = new QVBoxLayout(this);
    const int pad = scaledW(16);
    body_->setContentsMargins(pad, pad, pad, pad + scaledH(4));
    // Any change rebuilds the content, whatever the previous and next states are.
    subscription_ = invitations_->listen([this](const InvitationState&, const InvitationState&) { render(); });
    // The first render shows the state the notifier already holds.
    render();
}

QList<InvitationTile*> InvitationSection::tiles() const { return findChildren<InvitationTile*>(); }

void InvitationSection::render() {
    const InvitationState& state = invitations_->state();
    // The previous content and all its tiles are deleted, which also takes them out of `body_`. On
    // the first call the pointer is null and the delete does nothing.
    delete content_;
    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    // The spinner appears only before the first load finishes; a later refresh keeps the current
    // list or text. An error is shown only when there are no invitations; with invitations the
    // list wins.
    if (state.isLoading && !state.hasLoaded) {
        view_ = View::loading;
        auto* spinner = new Spinner(kBlue, 3.0, content_);
        spinner->setObjectName(QStringLiteral("invitationSpinner"));
        column->addWidget(spinner, 0, Qt::AlignCenter);
    } else if (state.error && state.invitations.empty()) {
        view_ = View::message;
        column->addWidget(titledText(QStringLiteral("Invitations"), *state.error, content_));
        auto* retry = new QPushButton(QStringLiteral("Try again"), content_);
        retry->setObjectName(QStringLiteral("tryAgainButton"));
        retry->setFlat(true);
        retry->setCursor(Qt::PointingHandCursor);
        QPalette pal = retry->palette();
        pal.setColor(QPalette::ButtonText, kBlue);
        retry->setPalette(pal);
        // The retry handler captures the notifier by shared pointer, not `this`, so the refresh it
        // starts does not depend on the section.
        const auto holder = invitations_;
        connect(retry, &QPushButton::clicked, this,
                [holder] { runDetached(holder->refresh(), QStringLiteral("invitations retry")); });
        column->addWidget(retry, 0, Qt::AlignLeft);
    } else if (state.invitations.empty()) {
        view_ = View::empty;
        column->addWidget(titledText(QStringLiteral("Invitations"),
                                     QStringLiteral("You do not have any pending organization invitations right now."),
                                     content_));
    } else {
        view_ = View::list;
        column->setSpacing(scaledH(4));
        column->addWidget(accountLabel(QStringLiteral("Pending invitations"), 17, QFont::Bold, kDark, content_));
        auto* intro = accountLabel(QStringLiteral("Accept an organization invitation to join with the assigned role."),
                                   14, QFont::Normal, kGrey, content_);
        intro->setWordWrap(true);
        column->addWidget(intro);
        for (std::size_t i = 0; i < state.invitations.size(); ++i) {
            const AccountInvitation& invitation = state.invitations[i];
            // Dividers go only between tiles, never above the first.
            if (i > 0) {
                auto* divider = new QFrame(content_);
                divider->setFrameShape(QFrame::HLine);
                divider->setStyleSheet(QStringLiteral("color: #EEEEEE;"));
                column->addWidget(divider);
            }
            // The token is copied by value, because the state's invitations can change before the
            // button is pressed.
            const QString token = invitation.token;
            column->addWidget(new InvitationTile(
                invitation, state.acceptingToken == invitation.token,
                [this, token] { runDetached(acceptInvitation(token), QStringLiteral("accept")); }, content_));
        }
    }
    body_->addWidget(content_);
}

QCoro::Task<> InvitationSection::acceptInvitation(QString token) {
    // `shown` is tested after the await, and `invitations` is a local copy of the notifier pointer
    // that is held across the await.
    StillShown<InvitationSection> shown(this);
    const auto invitations = invitations_;
    QString message;
    std::exception_ptr failure;
    try {
        message = co_await invitations->acceptInvitation(token);
    } catch (...) {
        // The failure is stored rather than handled in the catch, so the still-shown test below
        // runs before any toast, on success and on error alike.
        failure = std::current_exception();
    }
    if (!shown) co_return;
    if (!failure) {
        Utils::showSuccessToast(message, this);
        co_return;
    }
    // Rethrowing selects the message: an ApiException shows its own text, and anything else shows
    // the generic retry text.
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException& e) {
        Utils::showErrorToast(e.message(), this);
    } catch (...) {
        Utils::showErrorToast(QStringLiteral("Failed to accept invitation. Please try again."), this);
    }
}

void InvitationSection::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double r = ResponsiveNum::r(16);
    // The card is inset 1 px for its border, and its bottom leaves scaledH(4), matching the extra
    // bottom margin of `body_`, for the shadow.
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -scaledH(4) - 1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 10));
    // The shadow is the same rounded rect, shifted 2 px down in near-transparent black, drawn
    // before the card so only its lower edge shows.
    painter.drawRoundedRect(card.translated(0, 2), r, r);
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor(0xFFE3E6EA), 1));
    painter.drawRoundedRect(card, r, r);
}

}  // namespace stocura::account
