/*
 * Shows the avatar large on a grey page, with a dark close button at the top right and a centred
 * Upload button at the bottom; place() lays out all three on every resize. The middle box is a
 * rounded PreviewImageCard when the URL has any non-blank text, else a bare
 * PreviewAvatarPlaceholder, and both the page and the box carry the hero tag property. Upload runs
 * handleAvatarUpload detached: it asks for a source in a bottom sheet, picks an image through the
 * ImagePicker plugin and uploads it with the profile notifier read when the page was built. On
 * success it closes the page before starting onUploaded.
 */
#include "features/my_account/ui/widgets/photo_preview_page.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

#include "async/detached.h"
#include "core/routes/navigator.h"
#include "core/service/plugins_provider.h"
#include "core/utils/responsive_scale.h"
#include "core/utils/utils.h"
#include "core/widget/custom_button.h"
#include "core/widget/network_image.h"
#include "core/widget/page_layout.h"
#include "core/widget/platform_modal_bottom_sheet.h"
#include "core/widget/spinner.h"
#include "features/my_account/provider/account_providers.h"
#include "features/my_account/ui/widgets/account_page_frame.h"
#include "features/my_account/ui/widgets/icon_label.h"
#include "features/my_account/ui/widgets/image_source_sheet.h"
#include "plugins/image_picker.h"

namespace stocura::account {

namespace {

// White cross on a dark, half-transparent disc.
class DarkCloseButton : public QAbstractButton {
public:
    explicit DarkCloseButton(QWidget* parent) : QAbstractButton(parent) {
        setCursor(Qt::PointingHandCursor);
        setToolTip(QStringLiteral("Close"));
        const int side = scaledR(40);
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Pressed state darkens the disc from alpha 110 to 150.
        painter.setBrush(QColor(0, 0, 0, isDown() ? 150 : 110));
        // The 1 px inset keeps the antialiased rim inside the widget rect.
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
        // Cross arms start 34% in from each edge: at 40 px wide, m is 13.6, so the strokes run
        // from 13.6 to 26.4.
        const double m = width() * 0.34;
        painter.drawLine(QPointF(m, m), QPointF(width() - m, height() - m));
        painter.drawLine(QPointF(width() - m, m), QPointF(m, height() - m));
    }
};

// A centred spinner on white: the card while its image loads.
QWidget* loadingView() {
    // Built without a parent and handed to NetworkImage as its loading view.
    auto* view = new QWidget();
    view->setAutoFillBackground(true);
    QPalette pal = view->palette();
    pal.setColor(QPalette::Window, Qt::white);
    view->setPalette(pal);
    auto* layout = new QVBoxLayout(view);
    auto* spinner = new Spinner(QColor(0xFF007AFF), 3.0, view);
    spinner->setObjectName(QStringLiteral("previewSpinner"));
    layout->addWidget(spinner, 0, Qt::AlignCenter);
    return view;
}

QString errorText(std::exception_ptr failure) { return describeException(failure); }

}  // namespace

PreviewAvatarPlaceholder::PreviewAvatarPlaceholder(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("previewAvatarPlaceholder"));
}

void PreviewAvatarPlaceholder::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Circle is 62% of the shorter side, centred: a 300x200 widget gives a 124 px circle at (88,
    // 38).
    const double side = std::min(width(), height()) * 0.62;
    const QRectF circle((width() - side) / 2, (height() - side) / 2, side, side);
    painter.setPen(Qt::NoPen);
    // Eight halos, each 2 px wider, drawn outermost first at alpha 10; they overlap more near the
    // circle, so the glow brightens inward.
    for (int i = 8; i >= 1; --i) {
        painter.setBrush(QColor(255, 255, 255, 10));
        painter.drawEllipse(circle.adjusted(-i * 2, -i * 2, i * 2, i * 2));
    }
    painter.setBrush(QColor(255, 255, 255, 120));
    painter.drawEllipse(circle.adjusted(-6, -6, 6, 6));
    painter.setBrush(Qt::white);
    painter.drawEllipse(circle);
    // Icon is 60% of the circle's side, centred on it.
    const int icon = static_cast<int>(side * 0.6);
    painter.drawPixmap(QPointF(circle.center().x() - icon / 2.0, circle.center().y() - icon / 2.0),
                       accountIcon(AccountIcon::person, QSize(icon, icon), QColor(0xFF37474F), devicePixelRatioF()));
}

PreviewImageCard::PreviewImageCard(const QString& url, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("previewImageCard"));
    // Loading shows the spinner view; a failed load shows the placeholder.
    image_ = new NetworkImage(QUrl(url), loadingView(), new PreviewAvatarPlaceholder(), this);
}

bool PreviewImageCard::failed() const {
    // image_ is only ever set to a NetworkImage in the constructor, so the cast matches.
    return static_cast<NetworkImage*>(image_)->status() == NetworkImage::Status::Failed;
}

void PreviewImageCard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The 6 px inset lets the card's white edge show around the image, whose mask corners (radius
    // 14) sit inside the card's radius 18.
    const int inset = scaledR(6);
    image_->setGeometry(rect().adjusted(inset, inset, -inset, -inset));
    QPainterPath path;
    path.addRoundedRect(QRectF(image_->rect()), ResponsiveNum::r(14), ResponsiveNum::r(14));
    // The mask depends on the image size, so it is rebuilt on every resize.
    image_->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void PreviewImageCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = ResponsiveNum::r(18);
    // The bottom inset is 2 px larger to leave room for the shadow drawn 3 px lower.
    const QRectF card = QRectF(rect()).adjusted(2, 2, -2, -4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 30));
    painter.drawRoundedRect(card.translated(0, 3), radius, radius);
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor(255, 255, 255, 140), 1));
    painter.drawRoundedRect(card, radius, radius);
}

double PhotoPreviewPage::cardWidth(double screenWidth) {
    // Example: a 390 wide screen gives 390 - w(48), clamped to 320 at most; a narrow screen never
    // drops below 240.
    return std::clamp(screenWidth - ResponsiveNum::w(48), 240.0, 320.0);
}

PhotoPreviewPage::PhotoPreviewPage(QString avatarUrl, QString heroTag, std::function<QCoro::Task<>()> onUploaded,
                                   QWidget* parent)
    : QWidget(parent),
      url_(std::move(avatarUrl)),
      tag_(std::move(heroTag)),
      onUploaded_(std::move(onUploaded)),
      profile_(read(profileProvider)) {
    setObjectName(QStringLiteral("AvatarPhotoPreviewPage"));
    setProperty("heroTag", tag_);

    close_ = new DarkCloseButton(this);
    close_->setObjectName(QStringLiteral("previewCloseButton"));
    connect(close_, &QAbstractButton::clicked, this, [this] {
        if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
    });

    // A whitespace-only URL counts as no image.
    const bool hasImage = !url_.trimmed().isEmpty();
    // Aspect is width over height: 0.82 makes the card taller than wide; the placeholder stays
    // square.
    aspect_ = hasImage ? 0.82 : 1.0;
    box_ = hasImage ? static_cast<QWidget*>(new PreviewImageCard(url_, this)) : new PreviewAvatarPlaceholder(this);
    box_->setProperty("heroTag", tag_);

    auto* content = new QWidget();
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(scaledW(8));
    row->addStretch(1);
    row->addWidget(iconLabel(AccountIcon::upload, 20, Qt::white, content));
    row->addWidget(buttonLabel(QStringLiteral("Upload")));
    row->addStretch(1);
    const double widthScale = ResponsiveMetrics::instance().widthScale;
    // The width is passed divided by widthScale; place() then sets the real width on every resize.
    upload_ = new CustomButton(
        content, [this] { runDetached(handleAvatarUpload(), QStringLiteral("avatar upload")); },
        {.width = cardWidth(width()) / widthScale, .height = 50, .elevation = 0}, this);
    upload_->setObjectName(QStringLiteral("uploadButton"));
}

void PhotoPreviewPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xFF8A8F98));
}

void PhotoPreviewPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void PhotoPreviewPage::place() {
    const int margin = scaledW(16);
    // Close sits 16 (scaled) from the right and top edges.
    close_->move(width() - close_->width() - margin, scaledH(16));
    const int card = static_cast<int>(cardWidth(width()));
    const int buttonHeight = scaledH(50);
    const int bottom = scaledH(24);
    upload_->setFixedWidth(card);
    // The button is centred horizontally, 24 (scaled) above the bottom edge.
    upload_->setGeometry((width() - card) / 2, height() - bottom - buttonHeight, card, buttonHeight);
    const int top = close_->geometry().bottom() + scaledH(12);
    // Space for the box runs from 12 below the close button to 16 above the upload button.
    const int space = upload_->y() - scaledH(16) - top;
    int boxWidth = card;
    int boxHeight = static_cast<int>(card / aspect_);
    // Too tall boxes shrink to the space, keeping the aspect: card 320 at 0.82 wants 390 high;
    // with space 300 it becomes 246x300. A space of zero or less keeps the natural size.
    if (boxHeight > space && space > 0) {
        boxHeight = space;
        boxWidth = static_cast<int>(space * aspect_);
    }
    // Centred horizontally and within the vertical space.
    box_->setGeometry((width() - boxWidth) / 2, top + (space - boxHeight) / 2, boxWidth, boxHeight);
}

QCoro::Task<> PhotoPreviewPage::handleAvatarUpload() {
    // Checked after each await, since the page may be closed meanwhile.
    StillShown<PhotoPreviewPage> shown(this);
    // Copied into the coroutine frame before the first await so they stay usable even if the page
    // goes away.
    const auto profile = profile_;
    const auto onUploaded = onUploaded_;
    auto& container = ProviderContainer::current();
    const QVariant choice = co_await showPlatformModalBottomSheet(this, [] { return new ImageSourceSheet(); });
    // An invalid choice means the sheet was dismissed without a pick.
    if (!shown || !choice.isValid()) co_return;
    const auto source = static_cast<plugins::ImagePicker::Source>(choice.toInt());
    const std::optional<QSize> maxSize = kMaxAvatarSize;
    // From here each exit hides the loading again: cancelled pick, finished upload, or the catch
    // path.
    Utils::showAppLoading();
    std::exception_ptr failure;
    try {
        const auto picker = plugin<plugins::ImagePicker>(container);
        const std::optional<QString> path = co_await picker->pickImage(source, kAvatarQuality, maxSize);
        if (!path) {
            Utils::hideAppLoading();
            co_return;
        }
        const bool uploaded = co_await profile->uploadAvatar(*path);
        Utils::hideAppLoading();
        // Loading is hidden first so a closed page never leaves it up.
        if (!shown) co_return;
        if (uploaded) {
            Utils::showMyToast(QStringLiteral("Avatar uploaded successfully!"));
            // The page closes before onUploaded starts, and onUploaded is not awaited here.
            if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
            if (onUploaded) runDetached(onUploaded(), QStringLiteral("avatar uploaded"));
        } else {
            // Uses the notifier's own error text when it has one.
            Utils::showMyToast(profile->state().error.value_or(QStringLiteral("Failed to upload avatar")));
        }
        // Skips the exception handling below.
        co_return;
    } catch (...) {
        // Any throw from the picker or the upload ends here; the message is shown after the
        // handler.
        failure = std::current_exception();
    }
    Utils::hideAppLoading();
    Utils::showMyToast(QStringLiteral("Error: ") + errorText(failure));
}

}  // namespace stocura::account
