/*
 * Shows the compatible readers list and the picture tile that its cards and the detail page share.
 * CompatibleReadersSection subscribes to a CompatibleReadersNotifier. At construction and on every
 * state change, render deletes the previous content and builds one of four views: a spinner panel,
 * an error panel with Retry, an empty panel, or a column of CompatibleReaderCard buttons that open
 * the detail route with their reader. ReaderImage shows a placeholder icon for an empty URL;
 * otherwise it shows a FittedImage with an optional spinner and a broken-image fallback. look()
 * reports which of these is visible.
 */
#include "features/my_account/ui/widgets/compatible_readers_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/port/route_names.h"
#include "core/routes/navigator.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/keyboard_focus.h"
#include "core/widget/network_image.h"
#include "core/widget/page_layout.h"
#include "core/widget/spinner.h"
#include "features/my_account/provider/compatible_readers_notifier.h"
#include "features/my_account/ui/widgets/account_colors.h"
#include "features/my_account/ui/widgets/account_page_frame.h"
#include "features/my_account/ui/widgets/elided_text.h"
#include "features/my_account/ui/widgets/icon_label.h"

namespace stocura::account {

namespace {

const QColor kGreen(0xFF2E7D32);
const QColor kBorder(0xFFE3E6EA);

// Paints the image fitted inside (not cropped).
class FittedImage : public NetworkImage {
public:
    using NetworkImage::NetworkImage;

protected:
    // Nothing is drawn until the image has loaded. The image is then scaled to fit and centred;
    // for example, a 400x200 image in a 100x100 widget is drawn at 100x50 with 25 px above and
    // below.
    void paintEvent(QPaintEvent*) override {
        if (status() != Status::Loaded || image().isNull()) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSizeF target = QSizeF(image().size()).scaled(size(), Qt::KeepAspectRatio);
        painter.drawImage(
            QRectF((width() - target.width()) / 2, (height() - target.height()) / 2, target.width(), target.height()),
            image());
    }
};

// Moves the child into a new, parentless box that centres it; the caller must parent or hand over
// the returned box.
QWidget* centred(QWidget* child) {
    auto* box = new QWidget();
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    child->setParent(box);
    layout->addWidget(child, 0, Qt::AlignCenter);
    return box;
}

// A bordered white panel around one view.
class Panel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(kBorder, 1));
        painter.setBrush(Qt::white);
        const double r = ResponsiveNum::r(14);
        // The half-pixel inset keeps the 1 px antialiased border stroke inside the widget's rect.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    }
};

}  // namespace

ReaderImage::ReaderImage(const QString& imageUrl, double side, bool spinner, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("readerImage"));
    // The tile is square at the radius-scaled side. The icon is 45% of it: a side that scales to
    // 180 px gives an 81 px icon.
    const int px_ = scaledR(side);
    setFixedSize(px_, px_);
    const int icon = px_ * 45 / 100;
    if (imageUrl.isEmpty()) {
        // The icon size is in scaled pixels. Dividing by ResponsiveNum::r(1) expresses it back in
        // the design units that iconLabel receives elsewhere (24, 18, 16).
        auto* none = iconLabel(AccountIcon::broadcast, icon / ResponsiveNum::r(1), QColor(0xFF90A4AE), this);
        none->setObjectName(QStringLiteral("readerImageNone"));
        // The placeholder box comes from centred without a parent, so it is parented to this tile
        // right after.
        image_ = centred(none);
        image_->setParent(this);
        image_->setProperty("look", "none");
        // Returning early leaves image_ as a plain widget, not a NetworkImage, which is how look()
        // recognises the none case.
        return;
    }
    QWidget* waiting = nullptr;
    // Without a spinner, waiting stays null and is passed that way.
    if (spinner) {
        auto* spin = new Spinner(QColor(0xFF007AFF), 2.0);
        spin->setFixedSize(scaledR(18), scaledR(18));
        waiting = centred(spin);
    }
    auto* broken = iconLabel(AccountIcon::brokenImage, icon / ResponsiveNum::r(1), QColor(0xFF90A4AE));
    broken->setObjectName(QStringLiteral("readerImageBroken"));
    // The broken-image label is created without a parent; centred puts it in a box, and that box
    // becomes the fallback.
    image_ = new FittedImage(QUrl(imageUrl), waiting, centred(broken), this);
}

ReaderImage::Look ReaderImage::look() const {
    // The cast fails only for the placeholder box built for an empty URL.
    auto* network = dynamic_cast<NetworkImage*>(image_);
    if (!network) return Look::none;
    switch (network->status()) {
    case NetworkImage::Status::Loading:
        return Look::loading;
    case NetworkImage::Status::Loaded:
        return Look::image;
    case NetworkImage::Status::Failed:
        return Look::failed;
    }
    // This is reached only for a status value outside the listed cases, which is then reported as
    // failed.
    return Look::failed;
}

void ReaderImage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int inset = scaledR(6);
    // image_ is not in a layout, so its geometry is set by hand on every resize: the tile's rect
    // minus 6 scaled units on each side.
    image_->setGeometry(rect().adjusted(inset, inset, -inset, -inset));
}

void ReaderImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kBorder, 1));
    painter.setBrush(QColor(0xFFF7F8FA));
    const double r = ResponsiveNum::r(10);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
}

CompatibleReaderCard::CompatibleReaderCard(const CompatibleReader& reader, QWidget* parent) : QAbstractButton(parent) {
    // The object name includes the reader id, so each card has its own name.
    setObjectName(QStringLiteral("readerCard_") + QString::number(reader.id));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Height-for-width lets the card's height follow its width, as the text block's height can
    // depend on it.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto* row = new QHBoxLayout(this);
    const int pad = scaledW(12);
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(scaledW(12));
    auto* image = new ReaderImage(reader.imageUrl, 72, true, this);
    row->addWidget(image, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(scaledH(4));
    name_ = new ElidedText(reader.name, 2, 16, QFont::Bold, kDark, this);
    name_->setObjectName(QStringLiteral("readerName"));
    texts->addWidget(name_);
    description_ = new ElidedText(reader.normalizedDescription(), 4, 13, QFont::Normal, kGrey, this);
    description_->setObjectName(QStringLiteral("readerDescription"));
    texts->addWidget(description_);
    auto* status = new QHBoxLayout();
    status->setSpacing(scaledW(6));
    auto* dot = new QLabel(this);
    const int d = scaledR(8);
    dot->setFixedSize(d, d);
    // A border radius of half the side turns the square label into a green dot.
    dot->setStyleSheet(QStringLiteral("background: #2E7D32; border-radius: %1px;").arg(d / 2));
    status->addWidget(dot);
    status->addWidget(accountLabel(QStringLiteral("COMPATIBLE"), 11, QFont::Bold, kGreen, this));
    status->addStretch(1);
    status->addWidget(iconLabel(AccountIcon::rightArrow, 16, QColor(0xFF9E9E9E), this));
    texts->addLayout(status);
    row->addLayout(texts, 1);
    // Covers every descendant, including the ReaderImage and its network image, so any click
    // reaches the card.
    for (QWidget* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize CompatibleReaderCard::sizeHint() const {
    const QSize hint = layout()->sizeHint();
    // The height is asked for the larger of the current width and the hinted width, so a card that
    // is already wide reports the height it needs at that width.
    return {hint.width(), layout()->totalHeightForWidth(std::max(width(), hint.width()))};
}

int CompatibleReaderCard::heightForWidth(int width) const { return layout()->totalHeightForWidth(width); }

// Same shadow and pressed fill as the menu tile, but the border is always drawn: grey normally,
// blue with keyboard focus.
void CompatibleReaderCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double r = ResponsiveNum::r(14);
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 12));
    painter.drawRoundedRect(card.translated(0, 1.5), r, r);
    painter.setBrush(isDown() ? QColor(0xFFF0F0F0) : QColor(Qt::white));
    painter.setPen(QPen(showsKeyboardFocus(this) ? QColor(0xFF007AFF) : kBorder, 1));
    painter.drawRoundedRect(card, r, r);
}

CompatibleReadersSection::CompatibleReadersSection(std::shared_ptr<CompatibleReadersNotifier> readers, QWidget* parent)
    : QWidget(parent), readers_(std::move(readers)) {
    setObjectName(QStringLiteral("compatibleReadersSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(scaledH(12));
    auto* header = new QHBoxLayout();
    header->addWidget(accountLabel(QStringLiteral("Compatible Readers"), 18, QFont::Bold, kDark, this));
    auto* badge = accountLabel(QStringLiteral("VERIFIED"), 10, QFont::Bold, kGreen, this);
    badge->setObjectName(QStringLiteral("verifiedBadge"));
    badge->setStyleSheet(QStringLiteral("background: #E8F5E9; border-radius: 8px; padding: 2px 8px;"));
    header->addWidget(badge);
    header->addStretch(1);
    column->addLayout(header);
    body_ = new QVBoxLayout();
    body_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(body_);
    subscription_ =
        readers_->listen([this](const CompatibleReadersState&, const CompatibleReadersState&) { render(); });
    render();
}

// Only cards in the current content are found, because render deletes the old ones.
QList<CompatibleReaderCard*> CompatibleReadersSection::cards() const { return findChildren<CompatibleReaderCard*>(); }

void CompatibleReadersSection::render() {
    const CompatibleReadersState& state = readers_->state();
    // Deleting the old content also deletes its cards, and Qt removes the deleted widget from
    // body_. Deleting null on the first call does nothing.
    delete content_;
    content_ = nullptr;
    auto panel = [this](const char* name) {
        auto* p = new Panel(this);
        p->setObjectName(QString::fromLatin1(name));
        p->setMinimumHeight(scaledH(160));
        auto* layout = new QVBoxLayout(p);
        const int pad = scaledW(20);
        layout->setContentsMargins(pad, pad, pad, pad);
        layout->setSpacing(scaledH(10));
        return std::make_pair(static_cast<QWidget*>(p), layout);
    };
    // The order of checks decides the view. The spinner shows only before the first load; a later
    // reload keeps the previous view. An error shows its panel only when there are no readers, so
    // readers loaded earlier stay listed despite a new error.
    if (state.isLoading && !state.hasLoaded) {
        view_ = View::loading;
        auto [p, layout] = panel("readersLoading");
        layout->addWidget(new Spinner(QColor(0xFF007AFF), 3.0, p), 0, Qt::AlignCenter);
        content_ = p;
    } else if (state.error && state.readers.empty()) {
        view_ = View::error;
        auto [p, layout] = panel("readersError");
        layout->addStretch(1);
        layout->addWidget(iconLabel(AccountIcon::error, 36, QColor(0xFFE53935), p), 0, Qt::AlignHCenter);
        auto* text = accountLabel(*state.error, 14, QFont::Medium, kDark, p);
        text->setObjectName(QStringLiteral("readersErrorText"));
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        layout->addWidget(text);
        auto* retry = new QPushButton(QStringLiteral("Retry"), p);
        retry->setObjectName(QStringLiteral("readersRetry"));
        retry->setFlat(true);
        retry->setCursor(Qt::PointingHandCursor);
        QPalette pal = retry->palette();
        pal.setColor(QPalette::ButtonText, QColor(0xFF007AFF));
        retry->setPalette(pal);
        // The shared_ptr copy keeps the notifier alive while the detached reload runs, even if the
        // section is destroyed first.
        const auto holder = readers_;
        connect(retry, &QPushButton::clicked, this,
                [holder] { runDetached(holder->load(), QStringLiteral("readers retry")); });
        layout->addWidget(retry, 0, Qt::AlignHCenter);
        layout->addStretch(1);
        content_ = p;
    } else if (state.readers.empty()) {
        view_ = View::empty;
        auto [p, layout] = panel("readersEmpty");
        auto* text = accountLabel(QStringLiteral("No compatible readers available"), 14, QFont::Medium, kGrey, p);
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text, 0, Qt::AlignCenter);
        content_ = p;
    } else {
        view_ = View::cards;
        content_ = new QWidget(this);
        auto* list = new QVBoxLayout(content_);
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(scaledH(12));
        for (const CompatibleReader& reader : state.readers) {
            auto* card = new CompatibleReaderCard(reader, content_);
            // Each slot holds its own copy of the reader, so a click opens that card's reader even
            // after state.readers changes.
            connect(card, &QAbstractButton::clicked, this, [this, reader] { openReaderDetailPage(reader); });
            list->addWidget(card);
        }
    }
    body_->addWidget(content_);
}

void CompatibleReadersSection::openReaderDetailPage(const CompatibleReader& reader) {
    // The reader travels to the detail route as a QVariant; the push's result is not used.
    if (Navigator* navigator = Navigator::of(this))
        (void)navigator->pushNamed(QString::fromLatin1(Routes::kCompatibleReaderDetail), QVariant::fromValue(reader));
}

}  // namespace stocura::account
