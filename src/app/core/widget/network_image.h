#pragma once

#include <QImage>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <qcoro/qcorotask.h>

#include "state/provider.h"

namespace stocura {

// Loads network images for the image widgets; the application's loader
// keeps them in the shared disk cache. load() throws when the image cannot
// be had.
class ImageLoader {
public:
    virtual ~ImageLoader() = default;
    virtual QCoro::Task<QImage> load(QUrl url) = 0;
};

// Until a cache-backed loader is installed, every load fails (the widgets
// show their error look).
class UnavailableImageLoader final : public ImageLoader {
public:
    QCoro::Task<QImage> load(QUrl url) override;
};

inline const Provider<ImageLoader> imageLoaderProvider{
    "imageLoader", [](ProviderContainer&) -> std::shared_ptr<ImageLoader> {
        return std::make_shared<UnavailableImageLoader>();
    }};

// Shows `placeholder` while the image loads, then the image (covering the
// widget, cropped to its shape) or `error` when it fails.
class NetworkImage : public QWidget {
    Q_OBJECT
public:
    enum class Status { Loading, Loaded, Failed };

    NetworkImage(QUrl url, QWidget* placeholder, QWidget* error, QWidget* parent = nullptr);
    Status status() const { return status_; }
    const QImage& image() const { return image_; }

signals:
    void statusChanged(Status status);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setStatus(Status status);
    QCoro::Task<> load(QUrl url);

    QPointer<QWidget> placeholder_;
    QPointer<QWidget> error_;
    QImage image_;
    Status status_ = Status::Loading;
};

}  // namespace stocura
