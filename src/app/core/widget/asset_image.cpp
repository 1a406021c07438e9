/*
 * Shows one asset picture, fitted and centred, with an optional rounded clip and background. The
 * constructor decodes the bytes once. A still picture keeps a single frame; an animated one gets a
 * QMovie that reads from the same buffer. Show and hide events start, resume and pause the movie,
 * and each frame it produces triggers a repaint. A load failure leaves an empty frame, so only the
 * background is painted.
 */
#include "core/widget/asset_image.h"

#include <QImageReader>
#include <QLoggingCategory>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "async/detached.h"
#include "core/service/asset_bundle.h"
#include "core/widget/motion.h"

Q_LOGGING_CATEGORY(lcAssetImage, "stocura.assets")

namespace stocura {

AssetImage::AssetImage(const QString& key, Options options, QWidget* parent) : QWidget(parent), options_(options) {
    setObjectName(QStringLiteral("AssetImage"));
    setAccessibleName(key);
    try {
        // buffer_ holds the bytes for the widget's whole life because the QMovie keeps reading
        // from it.
        buffer_.setData(read(assetBundleProvider)->load(key));
    } catch (...) {
        qCWarning(lcAssetImage).noquote() << describeException(std::current_exception());
        return;
    }
    buffer_.open(QIODevice::ReadOnly);
    QImageReader probe(&buffer_);
    // A format that supports animation but reports a frame count other than 1, including 0 for an
    // unknown count, is treated as animated.
    const bool animated = probe.supportsAnimation() && probe.imageCount() != 1;
    // The probe has already read from the buffer, so it is rewound before the real reader starts.
    buffer_.seek(0);
    if (!animated) {
        QImageReader reader(&buffer_);
        frame_ = reader.read();
        if (frame_.isNull()) qCWarning(lcAssetImage) << "cannot decode" << key << reader.errorString();
        return;
    }
    // Parented to the widget, so it is deleted along with it.
    movie_ = new QMovie(&buffer_, QByteArray(), this);
    // CacheAll keeps decoded frames, so jumping to the last frame and looping do not decode them
    // again.
    movie_->setCacheMode(QMovie::CacheAll);
    connect(movie_, &QMovie::frameChanged, this, [this] {
        frame_ = movie_->currentImage();
        update();
    });
    // Until it plays (and for good when animations are off) the picture
    // shows its final frame, the finished drawing.
    movie_->jumpToFrame(std::max(0, movie_->frameCount() - 1));
    frame_ = movie_->currentImage();
}

AssetImage::~AssetImage() {
    // Playback is stopped before the movie is deleted as a child of the widget.
    if (movie_) movie_->stop();
}

void AssetImage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Tests and screenshots see a still first frame.
    if (!movie_ || !animationsEnabled()) return;
    // A movie paused by hideEvent resumes where it stopped. Otherwise start() plays from the
    // beginning, replacing the final frame shown until then.
    if (movie_->state() == QMovie::Paused)
        movie_->setPaused(false);
    else
        movie_->start();
}

void AssetImage::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A hidden picture is paused, not stopped, so it does not keep decoding frames while out of
    // sight.
    if (movie_) movie_->setPaused(true);
}

void AssetImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The rounded clip is set before the background, so the fill gets the rounded corners as well.
    if (options_.radius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), options_.radius, options_.radius);
        painter.setClipPath(clip);
    }
    if (options_.background.isValid()) painter.fillRect(rect(), options_.background);
    if (frame_.isNull()) return;
    // The frame is scaled to fit the widget with its aspect kept and centred, so the background
    // shows in any leftover bands.
    const QSizeF fitted = QSizeF(frame_.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    const QRectF box((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(), fitted.height());
    painter.drawImage(box, frame_);
}

}  // namespace stocura
