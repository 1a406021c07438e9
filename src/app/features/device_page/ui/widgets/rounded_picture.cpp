#include "features/device_page/ui/widgets/rounded_picture.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "core/theme/app_style.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/asset_image.h"
#include "core/widget/page_layout.h"
#include "features/device_page/ui/widgets/reader_symbols.h"

namespace stocura {

RoundedPicture::RoundedPicture(QString assetPath, QWidget* parent) : QWidget(parent), assetPath_(std::move(assetPath)) {
    setObjectName(QStringLiteral("RoundedPicture"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int RoundedPicture::heightForWidth(int width) const {
    return std::clamp(static_cast<int>(width / 2.1), scaledH(160), scaledH(300));
}

QSize RoundedPicture::sizeHint() const { return {320, heightForWidth(320)}; }

void RoundedPicture::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (height() != heightForWidth(width())) setFixedHeight(heightForWidth(width()));
    // Covers the box: scaled to the larger of the two ratios, then cropped.
    const QPixmap source = assetPixmap(assetPath_, QSize(width(), width()), devicePixelRatioF());
    picture_ = source;
    update();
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
    const QSizeF logical = picture_.deviceIndependentSize();
    const double scale = std::max(width() / logical.width(), height() / logical.height());
    const QSizeF drawn = logical * scale;
    const QRectF target((width() - drawn.width()) / 2, (height() - drawn.height()) / 2, drawn.width(), drawn.height());
    painter.drawPixmap(target, picture_, QRectF(QPointF(0, 0), QSizeF(picture_.size())));
}

}  // namespace stocura
