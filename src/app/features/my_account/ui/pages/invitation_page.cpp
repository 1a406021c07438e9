/*
 * Shows pending invitations through a section widget bound to the shared invitation notifier. The
 * first load waits for the app bar's first frame and runs only while the notifier reports nothing
 * loaded; a pull on the frame reloads.
 */
#include "features/my_account/ui/pages/invitation_page.h"

#include <QVBoxLayout>

#include "async/detached.h"
#include "core/widget/post_frame_callback.h"
#include "features/my_account/provider/account_providers.h"
#include "features/my_account/ui/widgets/account_page_frame.h"
#include "features/my_account/ui/widgets/invitation_section.h"

namespace stocura::account {

QWidget* InvitationPage::create() { return new InvitationPage(read(invitationProvider)); }

InvitationPage::InvitationPage(std::shared_ptr<InvitationNotifier> invitations, QWidget* parent)
    : QWidget(parent), invitations_(std::move(invitations)) {
    setObjectName(QStringLiteral("InvitationPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    frame_ = new AccountPageFrame(
        {.title = QStringLiteral("Invitations"), .onRefresh = [this]() -> QCoro::Task<> { co_await refresh(); }}, this);
    layout->addWidget(frame_);
    section_ = new InvitationSection(invitations_, this);
    frame_->column()->addWidget(section_);
    frame_->column()->addStretch(1);
    addPostFrameCallback(frame_->appBar(), [this] {
        // A load already done on the shared notifier makes this callback skip its own fetch.
        if (!invitations_->state().hasLoaded) runDetached(refresh(), QStringLiteral("invitations"));
    });
}

QCoro::Task<> InvitationPage::refresh() {
    // Copied to a local so the coroutine frame owns a reference while it waits.
    const auto invitations = invitations_;
    co_await invitations->refresh();
}

}  // namespace stocura::account
