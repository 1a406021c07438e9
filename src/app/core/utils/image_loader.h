#pragma once

#include <QImage>
#include <QSize>
#include <QUrl>

#include <qcoro/qcorotask.h>
#include <memory>

#include "state/provider.h"

namespace stocura {

// Loads network images for the image widgets. load() gives the image
// decoded for `size` (device pixels; an invalid size keeps the image's own
// size) and throws when the image cannot be had.
class ImageLoader {
public:
    virtual ~ImageLoader() = default;
    virtual QCoro::Task<QImage> load(QUrl url, QSize size) = 0;
};

// By default a CachedImageLoader over the shared image cache.
extern const Provider<ImageLoader> imageLoaderProvider;

}  // namespace stocura
