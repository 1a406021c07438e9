/*
 * Lists compatible readers through a section widget and only triggers loads on the shared
 * notifier. After the app bar's first frame it loads only if the notifier has never loaded, and
 * the frame's pull-to-refresh calls the same refresh.
 */
#include "features/my_account/ui/pages/compatible_readers_page.h"

#include <QVBoxLayout>

#include "async/detached.h"
#include "core/widget/post_frame_callback.h"
#include "features/my_account/provider/account_providers.h"
#include "features/my_account/ui/widgets/account_page_frame.h"
#include "features/my_account/ui/widgets/compatible_readers_section.h"

namespace stocura::account {

QWidget* CompatibleReadersPage::create() { return new CompatibleReadersPage(read(compatibleReadersProvider)); }

CompatibleReadersPage::CompatibleReadersPage(std::shared_ptr<CompatibleReadersNotifier> readers, QWidget* parent)
    : QWidget(parent), readers_(std::move(readers)) {
    setObjectName(QStringLiteral("CompatibleReadersPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    frame_ = new AccountPageFrame(
        {.title = QStringLiteral("Compatible Readers"), .onRefresh = [this]() -> QCoro::Task<> { co_await refresh(); }},
        this);
    layout->addWidget(frame_);
    section_ = new CompatibleReadersSection(readers_, this);
    frame_->column()->addWidget(section_);
    frame_->column()->addStretch(1);
    addPostFrameCallback(frame_->appBar(), [this] {
        // Checking hasLoaded lets a revisit reuse the list the notifier already holds instead of
        // fetching again.
        if (!readers_->state().hasLoaded) runDetached(refresh(), QStringLiteral("compatible readers"));
    });
}

QCoro::Task<> CompatibleReadersPage::refresh() {
    // The local copy keeps the notifier alive in the coroutine frame while it is suspended.
    const auto readers = readers_;
    co_await readers->refresh();
}

}  // namespace stocura::account
