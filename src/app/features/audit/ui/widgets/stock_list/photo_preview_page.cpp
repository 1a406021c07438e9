/*
 * Shows one stock photo on a black page, with the close button, the bottom bar and the placeholder
 * positioned by hand in layoutOverlays rather than by a layout. The constructor makes either the
 * zoomable view, whose image loads in the background, or the placeholder. It adds the upload
 * button and its hidden spinner box only when a stock id is given. Uploading runs from
 * showImageSourceSheet to pickAndUploadImage, which swaps the button for the spinner through
 * setUploading. Each coroutine checks its StillShown guard after awaiting and stops when the page
 * is gone.
 */
#include "features/audit/ui/widgets/stock_list/photo_preview_page.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "async/attempt.h"
#include "async/detached.h"
#include "core/routes/navigator.h"
#include "core/service/plugins_provider.h"
#include "core/utils/error_extraction.h"
#include "core/utils/utils.h"
#include "core/widget/app_icons.h"
#include "core/widget/asset_icon.h"
#include "core/widget/network_image.h"
#include "core/widget/platform_modal_bottom_sheet.h"
#include "core/widget/spinner.h"
#include "features/audit/provider/stock_list/stock_list_providers.h"
#include "features/audit/ui/widgets/stock_list/image_source_sheet.h"
#include "features/audit/ui/widgets/stock_list/stock_list_style.h"
#include "features/audit/ui/widgets/stock_list/zoomable_image_view.h"

namespace stocura::stock_list {

namespace {
// Shared by the upload button and the spinner box, so swapping one for the other leaves the bar
// the same size.
constexpr double kBarWidth = 250;
}  // namespace

PhotoPreviewPage::PhotoPreviewPage(Args args, QWidget* parent) : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("photoPreviewPage"));
    setProperty("pageName", QStringLiteral("PhotoPreviewPage"));

    if (args_.imageUrl) {
        view_ = new ZoomableImageView(this);
        // The constructor returns at once, and the picture appears when loadImage finishes; the
        // second argument labels the detached task.
        runDetached(loadImage(*args_.imageUrl), QStringLiteral("photo preview: image"));
    } else {
        auto* box = new QWidget(this);
        box->setObjectName(QStringLiteral("photoPlaceholder"));
        box->setFixedSize(style::r(200), style::r(200));
        // The placeholder is not in a layout; layoutOverlays centres it on every resize.
        box->setStyleSheet(
            QStringLiteral("#photoPlaceholder { background: #2C2C2E; border-radius: %1px; }").arg(style::r(16)));
        auto* column = new QVBoxLayout(box);
        column->setAlignment(Qt::AlignCenter);
        column->addWidget(assetIconLabel(QStringLiteral("assets/svgs/image_outline.svg"),
                                         QSize(style::r(56), style::r(56)), QColor(0xFF9E9E9E), box),
                          0, Qt::AlignHCenter);
        auto* text = new QLabel(QStringLiteral("No image available"), box);
        text->setFont(style::font(14));
        text->setStyleSheet(QStringLiteral("color: #BDBDBD;"));
        column->addWidget(text, 0, Qt::AlignHCenter);
        placeholder_ = box;
    }

    auto* close = new QPushButton(this);
    close->setObjectName(QStringLiteral("photoClose"));
    close->setFixedSize(style::r(40), style::r(40));
    close->setIcon(QIcon(closeIcon(QSize(style::r(20), style::r(20)), Qt::white, 2.0)));
    close->setIconSize(QSize(style::r(20), style::r(20)));
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(
        QStringLiteral("QPushButton { background: rgba(0,0,0,140); border-radius: %1px; border: none; }")
            .arg(style::r(20)));
    // Closes with no value, whereas a successful upload closes with the new address.
    connect(close, &QPushButton::clicked, this, [this] {
        if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
    });
    close_ = close;

    bottomBar_ = new QWidget(this);
    bottomBar_->setObjectName(QStringLiteral("photoBottomBar"));
    // A plain QWidget paints its style-sheet background, here the transparent-to-black gradient,
    // only with WA_StyledBackground set.
    bottomBar_->setAttribute(Qt::WA_StyledBackground);
    bottomBar_->setStyleSheet(
        QStringLiteral("#photoBottomBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgba(0,0,0,0), "
                       "stop:1 rgba(0,0,0,230)); }"));
    auto* bar = new QVBoxLayout(bottomBar_);
    bar->setContentsMargins(0, style::h(24), 0, style::h(32));
    bar->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    // Without a stock id the bar holds no widgets and the page is view only.
    if (args_.stockId) {
        auto* upload = new QPushButton(QStringLiteral("Upload new image"), bottomBar_);
        upload->setObjectName(QStringLiteral("uploadNewImage"));
        upload->setFixedSize(style::w(kBarWidth), style::h(48));
        upload->setFont(style::font(15, QFont::DemiBold));
        upload->setIcon(
            QIcon(assetIcon(QStringLiteral("assets/images/upload_iamge.png"), QSize(style::r(20), style::r(20)))));
        upload->setIconSize(QSize(style::r(20), style::r(20)));
        upload->setCursor(Qt::PointingHandCursor);
        upload->setStyleSheet(
            QStringLiteral("QPushButton { color: white; background: transparent; border: 1px solid white;"
                           " border-radius: %1px; }")
                .arg(style::r(24)));
        connect(upload, &QPushButton::clicked, this,
                [this] { runDetached(showImageSourceSheet(), QStringLiteral("photo preview: upload")); });
        upload_ = upload;
        bar->addWidget(upload, 0, Qt::AlignHCenter);

        auto* box = new QWidget(bottomBar_);
        box->setObjectName(QStringLiteral("uploadSpinnerBox"));
        box->setFixedSize(style::w(kBarWidth), style::h(48));
        box->setStyleSheet(
            QStringLiteral("#uploadSpinnerBox { border: 1px solid white; border-radius: %1px; }").arg(style::r(24)));
        auto* inner = new QHBoxLayout(box);
        inner->setAlignment(Qt::AlignCenter);
        auto* spinner = new Spinner(Qt::white, 3.0, box);
        spinner->setFixedSize(style::r(24), style::r(24));
        inner->addWidget(spinner);
        // Hidden until setUploading(true) shows it in place of the button.
        box->hide();
        spinnerBox_ = box;
        bar->addWidget(box, 0, Qt::AlignHCenter);
    }
    // Places the overlays once for the initial size; resizeEvent repeats this on every change.
    layoutOverlays();
}

QCoro::Task<> PhotoPreviewPage::loadImage(QString url) {
    // shown is checked after the await, and the coroutine returns when it is false, before
    // touching view_.
    StillShown<PhotoPreviewPage> shown(this);
    const auto loader = read(imageLoaderProvider);
    const QUrl address(url);
    // The full picture: it can be zoomed in.
    const QSize ownSize;
    auto [image, failure] = co_await attempt(loader->load(address, ownSize));
    if (!shown) co_return;
    // A failed load or a null image is ignored, and the view then stays empty.
    if (image && !image->isNull()) view_->setImage(*image);
}

// Only one of the button and the spinner box is visible at a time; both are null without a stock
// id, and the calls are then skipped.
void PhotoPreviewPage::setUploading(bool uploading) {
    uploading_ = uploading;
    if (upload_) upload_->setVisible(!uploading);
    if (spinnerBox_) spinnerBox_->setVisible(uploading);
}

QCoro::Task<> PhotoPreviewPage::showImageSourceSheet() {
    StillShown<PhotoPreviewPage> shown(this);
    const std::function<QWidget*()> builder = [] { return new ImageSourceSheet(); };
    RouteResult closed = showPlatformModalBottomSheet(this, builder);
    const QVariant choice = co_await closed;
    // An invalid choice comes from the sheet's close button or from a dismissal; a page closed
    // while the sheet was open also stops here.
    if (!shown || !choice.isValid()) co_return;
    const auto source = static_cast<plugins::ImagePicker::Source>(choice.toInt());
    co_await pickAndUploadImage(source);
}

QCoro::Task<> PhotoPreviewPage::pickAndUploadImage(plugins::ImagePicker::Source source) {
    StillShown<PhotoPreviewPage> shown(this);
    // The upload button that leads here exists only when stockId is set; otherwise 0 is used.
    const int stockId = args_.stockId.value_or(0);
    const std::optional<int> stockTakingId = args_.stockTakingId;
    // The container is read before any await and reused after resuming.
    auto& container = ProviderContainer::current();
    std::exception_ptr failure;
    try {
        const auto picker = plugin<plugins::ImagePicker>(container);
        const std::optional<QString> path = co_await picker->pickImage(source, 85, std::nullopt);
        if (!shown) co_return;
        if (!path) co_return;  // cancelled
        // The spinner appears only once a file has been chosen, so a cancelled pick leaves the
        // button as it was.
        setUploading(true);
        const auto repository = container.read(stockRepositoryProvider);
        const QString address = co_await repository->uploadStockImage(*path, stockId);
        if (!shown) co_return;  // closed meanwhile: the server keeps the image, nothing else happens
        // Without a stock-taking id no list is updated, but the upload still counts as a success.
        if (stockTakingId) container.read(stockListProvider(*stockTakingId))->updateStockImage(stockId, address);
        Utils::showMyToast(QStringLiteral("Image uploaded successfully"));
        setUploading(false);
        // setUploading(false) runs before closing, so the button comes back even if no Navigator
        // is found and the page stays open.
        if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this, address);
        co_return;
    } catch (...) {
        // Any exception from the picker, the repository or the list lands here. It is kept and
        // handled after the block, where shown is checked first, so a page that has gone shows no
        // toast.
        failure = std::current_exception();
    }
    if (!shown) co_return;
    Utils::showMyToast(QStringLiteral("Failed to upload image: ") + Utils::extractErrMsg(failure));
    setUploading(false);
}

// Fills the page black behind the image view, which is a child drawn on top.
void PhotoPreviewPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}

void PhotoPreviewPage::resizeEvent(QResizeEvent*) { layoutOverlays(); }

void PhotoPreviewPage::layoutOverlays() {
    if (view_) view_->setGeometry(rect());
    if (placeholder_)
        placeholder_->move((width() - placeholder_->width()) / 2, (height() - placeholder_->height()) / 2);
    // The close button is pinned 12 units from the right edge and 8 from the top.
    close_->move(width() - close_->width() - style::w(12), style::h(8));
    // The bar's height follows its size hint, so a bar with no button is only its 24 + 32 units of
    // margin.
    const int barHeight = bottomBar_->sizeHint().height();
    bottomBar_->setGeometry(0, height() - barHeight, width(), barHeight);
    // Raising puts the bar, then the close button, above the image view and the placeholder.
    bottomBar_->raise();
    close_->raise();
}

}  // namespace stocura::stock_list
