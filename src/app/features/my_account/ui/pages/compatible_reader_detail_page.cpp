/*
 * Shows one compatible reader. The page starts from the reader it was opened with, subscribes to
 * the shared readers notifier and, after its app bar's first frame, asks the notifier for that
 * reader's detail. Every state change re-runs render, which prefers the list entry with the
 * argument's id, toggles the progress bar and the error panel, and rebuilds the content widget
 * only when the shown reader differs from the last one built.
 */
#include "features/my_account/ui/pages/compatible_reader_detail_page.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/widget/page_layout.h"
#include "core/widget/post_frame_callback.h"
#include "features/my_account/provider/account_providers.h"
#include "features/my_account/ui/widgets/account_page_frame.h"
#include "features/my_account/ui/widgets/compatible_reader_detail_content.h"

namespace stocura::account {

QWidget* CompatibleReaderDetailPage::create(const QVariant& argument) {
    // A QVariant that holds no CompatibleReader yields a default-constructed reader here.
    return new CompatibleReaderDetailPage(read(compatibleReadersProvider), argument.value<CompatibleReader>());
}

CompatibleReaderDetailPage::CompatibleReaderDetailPage(std::shared_ptr<CompatibleReadersNotifier> readers,
                                                       CompatibleReader reader, QWidget* parent)
    : QWidget(parent), readers_(std::move(readers)), argument_(std::move(reader)) {
    setObjectName(QStringLiteral("CompatibleReaderDetailPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    frame_ = new AccountPageFrame({.title = QString()}, this);
    layout->addWidget(frame_);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("detailProgress"));
    // A 0..0 range turns the bar into an indefinite busy indicator.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(scaledH(3));
    progress_->setStyleSheet(
        QStringLiteral("QProgressBar { border: none; background: #DDEBFF; }"
                       " QProgressBar::chunk { background: #007AFF; }"));
    progress_->hide();
    frame_->setBodyHeader(progress_);
    error_ = accountLabel(QString(), 14, QFont::Medium, QColor(0xFFB71C1C), this);
    error_->setObjectName(QStringLiteral("detailErrorPanel"));
    error_->setWordWrap(true);
    error_->setStyleSheet(
        QStringLiteral("background: #FFEBEE; border: 1px solid #FFCDD2; border-radius: 10px;"
                       " padding: 10px;"));
    error_->hide();
    frame_->column()->addWidget(error_);
    frame_->column()->addSpacing(scaledH(8));
    frame_->column()->addStretch(1);
    subscription_ =
        readers_->listen([this](const CompatibleReadersState&, const CompatibleReadersState&) { render(); });
    render();
    const int id = argument_.id;
    const auto holder = readers_;
    // The callback captures a copy of the notifier pointer and the id, not the page.
    addPostFrameCallback(frame_->appBar(), [holder, id] {
        // The coroutine takes the pointer and id as parameters so they are copied into its frame;
        // the temporary lambda and its captures are gone once it suspends.
        runDetached([](std::shared_ptr<CompatibleReadersNotifier> h,
                       int readerId) -> QCoro::Task<> { co_await h->fetchDetail(readerId); }(holder, id),
                    QStringLiteral("reader detail"));
    });
}

void CompatibleReaderDetailPage::render() {
    const CompatibleReadersState& state = readers_->state();
    CompatibleReader shown = argument_;
    for (const CompatibleReader& r : state.readers)
        if (r.id == argument_.id) {
            shown = r;
            break;
        }
    frame_->setTitle(shown.name.trimmed().isEmpty() ? QStringLiteral("Reader details") : shown.name);
    // Progress and error are tied to this id: a load of another reader leaves this bar hidden, and
    // an error stays hidden while this reader loads.
    const bool loadingThis = state.loadingReaderId == argument_.id;
    progress_->setVisible(loadingThis);
    error_->setVisible(state.error.has_value() && !loadingThis);
    error_->setText(state.error.value_or(QString()));
    if (content_ && shown == shown_) return;
    shown_ = shown;
    delete content_;
    content_ = new CompatibleReaderDetailContent(shown_, this);
    // Index 2 puts the content after the error panel and its spacing, ahead of the stretch;
    // deleting the old widget first takes it out of the layout, so the index holds on every
    // rebuild.
    frame_->column()->insertWidget(2, content_);
}

}  // namespace stocura::account
