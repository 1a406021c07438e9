/*
 * Lays out a reader's detail body from top to bottom: a 180-unit ReaderImage without a spinner,
 * the wrapped name, a fixed "Reader specifications" heading, the selectable normalized
 * description, and a product-page button. The button's text and action depend on whether the
 * reader's detailPageUrl contains any non-blank text.
 */
#include "features/my_account/ui/widgets/compatible_reader_detail_content.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/utils/utils.h"
#include "core/widget/custom_button.h"
#include "core/widget/page_layout.h"
#include "features/my_account/ui/widgets/account_page_frame.h"
#include "features/my_account/ui/widgets/compatible_readers_section.h"
#include "features/my_account/ui/widgets/icon_label.h"

namespace stocura::account {

CompatibleReaderDetailContent::CompatibleReaderDetailContent(const CompatibleReader& reader, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("compatibleReaderDetailContent"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(scaledH(12));
    image_ = new ReaderImage(reader.imageUrl, 180, false, this);
    column->addWidget(image_, 0, Qt::AlignHCenter);
    auto* name = accountLabel(reader.name, 20, QFont::Bold, QColor(0xFF1A1A1A), this);
    name->setObjectName(QStringLiteral("readerDetailName"));
    name->setWordWrap(true);
    column->addWidget(name);
    column->addWidget(
        accountLabel(QStringLiteral("Reader specifications"), 15, QFont::DemiBold, QColor(0xFF1A1A1A), this));
    auto* description = accountLabel(reader.normalizedDescription(), 14, QFont::Normal, QColor(0xFF495057), this);
    description->setObjectName(QStringLiteral("readerDetailDescription"));
    description->setWordWrap(true);
    description->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(description);
    column->addSpacing(scaledH(8));

    // An address made only of spaces counts as missing, giving the "unavailable" text and no
    // action.
    const bool available = !reader.detailPageUrl.trimmed().isEmpty();
    auto* content = new QWidget();
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(scaledW(8));
    row->addStretch(1);
    row->addWidget(iconLabel(AccountIcon::openInNew, 18, Qt::white, content));
    buttonText_ =
        buttonLabel(available ? QStringLiteral("Open product page") : QStringLiteral("Product page unavailable"), 15);
    row->addWidget(buttonText_);
    row->addStretch(1);
    // The address is captured as stored; it is trimmed only for the availability test above.
    const QString url = reader.detailPageUrl;
    std::function<void()> open;
    // open stays an empty function when there is no address, and is passed to the button that way.
    if (available)
        open = [url] {
            // The coroutine lambda is called at once with the address. Because it takes the link
            // by value, the string is copied into the coroutine frame and outlives this handler.
            // runDetached starts the launch without awaiting it.
            runDetached([](QString link) -> QCoro::Task<> { co_await Utils::launchURL(std::move(link)); }(url),
                        QStringLiteral("open product page"));
        };
    button_ = new CustomButton(content, open, {.height = 48, .elevation = 0}, this);
    button_->setObjectName(QStringLiteral("productPageButton"));
    column->addWidget(button_);
}

}  // namespace stocura::account
