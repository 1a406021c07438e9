#pragma once

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "state/provider.h"

namespace stocura {

class HttpClient;

// The shared disk cache of network images ("app_img_cache"): an image is
// fetched once, then served from disk until it is stale (30 days); at most
// 500 images are kept, the least recently used go first. Fetches go through
// the pinned transport without the bearer header.
class AppImgCache {
public:
    struct Config {
        QString key = QStringLiteral("app_img_cache");
        std::chrono::milliseconds stalePeriod = std::chrono::hours(24 * 30);
        int maxNrOfCacheObjects = 500;
        QString directory;  // empty: <application cache folder>/<key>
    };

    AppImgCache(std::shared_ptr<HttpClient> fetcher, Config config, std::function<qint64()> nowMs = defaultClock());

    // The process-wide instance of the current state container.
    static std::shared_ptr<AppImgCache> instance();

    // The image's bytes: from disk when cached and fresh, else fetched and stored.
    QCoro::Task<QByteArray> getSingleFile(QString url);
    // The cached bytes when present and fresh; none otherwise.
    std::optional<QByteArray> cachedFile(const QString& url);

    int objectCount() const { return static_cast<int>(entries_.size()); }
    const QString& directory() const { return directory_; }
    void emptyCache();

    static std::function<qint64()> defaultClock();

private:
    struct Entry {
        QString file;
        qint64 validTill = 0;
        qint64 touched = 0;
    };

    void load();
    void save() const;
    void store(const QString& url, const QByteArray& bytes);
    void evict();
    void removeEntry(const QString& url);

    std::shared_ptr<HttpClient> fetcher_;
    Config config_;
    std::function<qint64()> now_;
    QString directory_;
    std::map<QString, Entry> entries_;
};

extern const Provider<AppImgCache::Config> appImgCacheConfigProvider;
extern const Provider<AppImgCache> appImgCacheProvider;

}  // namespace stocura
