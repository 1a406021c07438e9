/*
 * Loads an image asynchronously on first show and switches between the placeholder and error
 * children by status. showEvent starts a detached load coroutine. Only if its guard still holds
 * after the await does the coroutine store the image and set the status. setStatus then shows the
 * matching child, repaints and emits statusChanged, and paintEvent draws the stored image to cover
 * the widget.
 */
#include "core/widget/network_image.h"

#include <QPainter>

#include "async/detached.h"

namespace stocura {

NetworkImage::NetworkImage(QUrl url, QWidget* placeholder, QWidget* error, QWidget* parent)
    : QWidget(parent), placeholder_(placeholder), error_(error), url_(std::move(url)) {
    setObjectName(QStringLiteral("NetworkImage"));
    for (QWidget* w : {placeholder, error}) {
        if (w) w->setParent(this);
    }
    if (error_) error_->hide();
    if (placeholder_) placeholder_->show();
}

void NetworkImage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    // The size is asked in device pixels; a widget of empty size asks with an invalid QSize.
    const QSize pixels = size() * devicePixelRatioF();
    runDetached(load(url_, pixels.isEmpty() ? QSize() : pixels), QStringLiteral("network image"));
}

QCoro::Task<> NetworkImage::load(QUrl url, QSize size) {
    const StillShown<NetworkImage> shown(this);
    QImage image;
    bool failed = false;
    try {
        auto loader = read(imageLoaderProvider);
        image = co_await loader->load(url, size);
        // A null image counts as a failure, just as a thrown error does.
        failed = image.isNull();
    } catch (...) {
        failed = true;
    }
    // When the guard is false, no member of this widget is touched.
    if (!shown) co_return;
    image_ = std::move(image);
    setStatus(failed ? Status::Failed : Status::Loaded);
}

void NetworkImage::setStatus(Status status) {
    status_ = status;
    if (placeholder_) placeholder_->setVisible(status == Status::Loading);
    if (error_) error_->setVisible(status == Status::Failed);
    update();
    emit statusChanged(status);
}

void NetworkImage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QWidget* w : {placeholder_.data(), error_.data()}) {
        if (w) w->setGeometry(rect());
    }
}

void NetworkImage::paintEvent(QPaintEvent*) {
    if (status_ != Status::Loaded || image_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Cover: scale to fill, crop the overflow around the centre.
    const QSizeF target = QSizeF(image_.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
    // The image is centred, so the overflow is cropped on both sides equally: a 200×100 widget
    // with a square image scales it to 200×200 at (0, -50).
    const QRectF box((width() - target.width()) / 2, (height() - target.height()) / 2, target.width(), target.height());
    painter.drawImage(box, image_);
}

}  // namespace stocura
