/*
 * Serves images through the disk cache. load gets the bytes from bytesOf, which shares one fetch
 * per address, then decode reads them at a size that just covers the request.
 */
#include "core/utils/cached_image_loader.h"

#include <QBuffer>
#include <QImageReader>

#include <stdexcept>

#include "core/utils/app_img_cache.h"

namespace stocura {

const Provider<ImageLoader> imageLoaderProvider{
    "imageLoader", [](ProviderContainer& c) -> std::shared_ptr<ImageLoader> {
        return std::make_shared<CachedImageLoader>(c.read(appImgCacheProvider));
    }};

CachedImageLoader::CachedImageLoader(std::shared_ptr<AppImgCache> cache) : cache_(std::move(cache)) {}

QCoro::Task<QImage> CachedImageLoader::load(QUrl url, QSize size) {
    // The cache and the waiter map are passed as shared pointers, so the coroutine keeps them
    // alive for its whole run.
    const QByteArray bytes = co_await bytesOf(cache_, waiting_, url.toString());
    co_return decode(bytes, size);
}

QCoro::Task<QByteArray> CachedImageLoader::bytesOf(std::shared_ptr<AppImgCache> cache, std::shared_ptr<Waiters> waiting,
                                                   QString url) {
    if (auto it = waiting->find(url); it != waiting->end()) {
        Completion<QByteArray> mine;
        it->second.push_back(mine);
        co_return co_await mine;
    }
    waiting->emplace(url, std::vector<Completion<QByteArray>>{});
    QByteArray bytes;
    std::exception_ptr failure;
    try {
        bytes = co_await cache->getSingleFile(url);
    } catch (...) {
        failure = std::current_exception();
    }
    // The entry is extracted before the waiters are resolved, so a request arriving after this
    // point starts its own lookup. Every waiter gets the same bytes or the same failure.
    auto node = waiting->extract(url);
    for (auto& waiter : node.mapped()) {
        if (failure)
            waiter.fail(failure);
        else
            waiter.resolve(bytes);
    }
    if (failure) std::rethrow_exception(failure);
    co_return bytes;
}

QImage CachedImageLoader::decode(const QByteArray& bytes, QSize size) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize original = reader.size();
    // An invalid or empty requested size, or an unreadable image size, decodes at full size.
    if (size.isValid() && !size.isEmpty() && original.isValid()) {
        const QSize cover = original.scaled(size, Qt::KeepAspectRatioByExpanding);
        // Only shrinking is applied: a 4000×3000 photo asked at 200×200 decodes at 266×200, while
        // a 100×100 one keeps its size.
        if (cover.width() < original.width()) reader.setScaledSize(cover);
    }
    QImage image = reader.read();
    if (image.isNull()) throw std::runtime_error("not an image: " + reader.errorString().toStdString());
    return image;
}

}  // namespace stocura
