/*
 * Builds a stock thumbnail. An address beginning with "http" goes into a NetworkImage, shown on a
 * grey loading box with a bordered default picture on failure and clipped to rounded corners;
 * anything else shows an unbordered default picture. Mouse presses and releases lead to tap(),
 * which defers while the network image is still loading. The statusChanged connection later runs
 * the deferred preview. openPreview pushes a PhotoPreviewPage carrying the address, a hero tag and
 * both ids.
 */
#include "features/audit/ui/widgets/stock_list/stock_image_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <QVBoxLayout>

#include "core/routes/navigator.h"
#include "core/widget/asset_icon.h"
#include "core/widget/network_image.h"
#include "features/audit/ui/widgets/stock_list/photo_preview_page.h"
#include "features/audit/ui/widgets/stock_list/stock_list_style.h"

namespace stocura::stock_list {

namespace {
// The object name doubles as the style-sheet selector, so the rounded background and optional
// border style this box only, not the icon label inside it.
QWidget* defaultPicture(const QString& key, bool bordered) {
    auto* box = new QWidget();
    box->setObjectName(bordered ? QStringLiteral("thumbnailError") : QStringLiteral("thumbnailDefault"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(
        QStringLiteral("#%1 { background: %2; border-radius: %3px; %4 }")
            .arg(box->objectName(), style::kPlaceholder.name())
            .arg(style::r(8))
            .arg(bordered ? QStringLiteral("border: 1px solid %1;").arg(style::kBorder.name()) : QString()));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(assetIconLabel(key, QSize(style::r(36), style::r(36)), QColor(0xFF9E9E9E), box), 0,
                      Qt::AlignCenter);
    return box;
}
}  // namespace

StockImageWidget::StockImageWidget(std::optional<QString> imageUrl, double width, double height,
                                   std::optional<int> stockId, std::optional<int> stockTakingId, QWidget* parent)
    : QWidget(parent), imageUrl_(std::move(imageUrl)), stockId_(stockId), stockTakingId_(stockTakingId) {
    setObjectName(QStringLiteral("stockImage"));
    setFixedSize(style::w(width), style::h(height));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // "https" also passes the prefix test; an absent or empty address, or any other scheme or
    // path, takes the default picture.
    const bool network = imageUrl_ && !imageUrl_->isEmpty() && imageUrl_->startsWith(QLatin1String("http"));
    if (network) {
        auto* loading = new QWidget();
        loading->setAttribute(Qt::WA_StyledBackground);
        loading->setStyleSheet(QStringLiteral("background: %1;").arg(style::kPlaceholder.name()));
        image_ = new NetworkImage(QUrl(*imageUrl_), loading,
                                  defaultPicture(QStringLiteral("assets/svgs/image_default.svg"), true), this);
        layout->addWidget(image_);
        // setFixedSize has already run, so width() and height() are final and the rounded mask
        // covers the whole thumbnail.
        QPainterPath rounded;
        rounded.addRoundedRect(QRectF(0, 0, this->width(), this->height()), style::r(8), style::r(8));
        image_->setMask(QRegion(rounded.toFillPolygon().toPolygon()));
        // Any status other than Loading (loaded or failed) releases a tap made during the load.
        // The flag is cleared first, so later status changes do not open the page again.
        connect(image_, &NetworkImage::statusChanged, this, [this](NetworkImage::Status status) {
            if (status != NetworkImage::Status::Loading && tapPending_) {
                tapPending_ = false;
                openPreview();
            }
        });
    } else {
        layout->addWidget(defaultPicture(QStringLiteral("assets/images/image_default.png"), false));
    }
    // Tappability depends only on constructor arguments, so the cursor is set once here.
    if (isTappable()) setCursor(Qt::PointingHandCursor);
}

// A network thumbnail is always tappable; a default picture needs both the stock id and the
// stock-taking id.
bool StockImageWidget::isTappable() const { return image_ != nullptr || (stockId_ && stockTakingId_); }

void StockImageWidget::tap() {
    if (!isTappable()) return;
    // A network picture opens once its load has ended (loaded or failed).
    if (image_ && image_->status() == NetworkImage::Status::Loading) {
        tapPending_ = true;
        return;
    }
    openPreview();
}

void StockImageWidget::openPreview() {
    Navigator* navigator = Navigator::of(this);
    // With no navigator found for this widget, the tap does nothing.
    if (!navigator) return;
    PhotoPreviewPage::Args args;
    if (image_) {
        args.imageUrl = imageUrl_;
        // A network picture is tagged by its address. Without one, this branch is reached only
        // when both ids are set, so the tag reads like "placeholder_42".
        args.heroTag = *imageUrl_;
    } else {
        args.heroTag = QStringLiteral("placeholder_") + QString::number(stockId_.value_or(0));
    }
    args.stockId = stockId_;
    args.stockTakingId = stockTakingId_;
    navigator->push(new PhotoPreviewPage(std::move(args)));
}

// A tappable thumbnail keeps its press and release: passed on, they would
// also open or close the card around it. An inert one lets them through.
void StockImageWidget::mousePressEvent(QMouseEvent* event) {
    if (isTappable() && event->button() == Qt::LeftButton)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

void StockImageWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!isTappable() || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // A release outside the thumbnail, after the press was dragged off, cancels the tap.
    if (rect().contains(event->position().toPoint())) tap();
}

}  // namespace stocura::stock_list
