/*
 * Shows a packaged picture in a full-width box with rounded corners whose height follows its
 * width. The image is loaded once, in the constructor. heightForWidth and resizeEvent keep the
 * height tied to the width, and paintEvent clips to the rounded shape, fills a light background
 * and draws the picture scaled to cover.
 */
#include "features/device_page/ui/widgets/rounded_picture.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "core/service/asset_bundle.h"
#include "core/theme/app_style.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/page_layout.h"
#include "state/provider.h"

namespace stocura {

RoundedPicture::RoundedPicture(QString assetPath, QWidget* parent) : QWidget(parent), assetPath_(std::move(assetPath)) {
    setObjectName(QStringLiteral("RoundedPicture"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // A load that throws leaves picture_ null, and painting then shows only the background.
    try {
        picture_ = QImage::fromData(read(assetBundleProvider)->load(assetPath_));
    } catch (const std::exception&) {
        // A missing picture leaves the rounded box empty.
    }
}

int RoundedPicture::heightForWidth(int width) const {
    // With a scale of 1: width 420 gives 200, width 200 gives 95 raised to 160, and width 800
    // gives 380 lowered to 300.
    return std::clamp(static_cast<int>(width / 2.1), scaledH(160), scaledH(300));
}

QSize RoundedPicture::sizeHint() const { return {320, heightForWidth(320)}; }

void RoundedPicture::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The comparison avoids setting the same fixed height again on every resize.
    if (height() != heightForWidth(width())) setFixedHeight(heightForWidth(width()));
}

void RoundedPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    const double radius = ResponsiveNum::r(AppRadius::image);
    clip.addRoundedRect(QRectF(rect()), radius, radius);
    painter.setClipPath(clip);
    painter.fillRect(rect(), QColor(0xFFF1F4F9));
    if (picture_.isNull()) return;
    // Covers the box: scaled by the larger of the two ratios, then cropped.
    const QSizeF source = picture_.size();
    // Example: a 400 x 200 picture in a 300 x 200 box gives scale max(0.75, 1) = 1 and is drawn at
    // x = -50; the clip cuts 50 from each side.
    const double scale = std::max(width() / source.width(), height() / source.height());
    const QSizeF drawn = source * scale;
    const QRectF target((width() - drawn.width()) / 2, (height() - drawn.height()) / 2, drawn.width(), drawn.height());
    painter.drawImage(target, picture_);
}

}  // namespace stocura
