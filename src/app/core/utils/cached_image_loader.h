#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <vector>

#include "async/completion.h"
#include "core/utils/image_loader.h"

namespace stocura {

class AppImgCache;

// Images through the shared disk cache (which fetches without the bearer
// header). Requests for an address already being fetched wait for that
// fetch instead of starting another. Images are decoded just large enough
// to cover the size asked (never enlarged), so a thumbnail of a large photo
// does not hold the whole photo in memory.
class CachedImageLoader final : public ImageLoader {
public:
    explicit CachedImageLoader(std::shared_ptr<AppImgCache> cache);

    QCoro::Task<QImage> load(QUrl url, QSize size) override;

    // Decodes `bytes` for `size` as load() does; throws when they are no image.
    static QImage decode(const QByteArray& bytes, QSize size);

private:
    using Waiters = std::map<QString, std::vector<Completion<QByteArray>>>;
    static QCoro::Task<QByteArray> bytesOf(std::shared_ptr<AppImgCache> cache, std::shared_ptr<Waiters> waiting,
                                           QString url);

    std::shared_ptr<AppImgCache> cache_;
    std::shared_ptr<Waiters> waiting_ = std::make_shared<Waiters>();
};

}  // namespace stocura
