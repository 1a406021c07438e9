/*
 * Keeps fetched images as files in one folder, beside a JSON index that maps each address to its
 * file, expiry and last use, in milliseconds of the injected clock. The constructor loads the
 * index. getSingleFile serves a fresh copy through cachedFile, or fetches the bytes and hands them
 * to store, which writes the file, evicts and saves. Every change to the entries map is followed
 * by save.
 */
#include "core/utils/app_img_cache.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

#include "core/data/json/json_reader.h"
#include "core/service/http_client/http_client.h"
#include "core/service/http_client/http_client_provider.h"

Q_LOGGING_CATEGORY(lcImageCache, "stocura.imagecache")

namespace stocura {

namespace {
const char* kIndexFile = "index.json";
}

std::function<qint64()> AppImgCache::defaultClock() {
    return [] { return QDateTime::currentMSecsSinceEpoch(); };
}

AppImgCache::AppImgCache(std::shared_ptr<HttpClient> fetcher, Config config, std::function<qint64()> nowMs)
    : fetcher_(std::move(fetcher)), config_(std::move(config)), now_(std::move(nowMs)) {
    // An empty configured folder means the application cache location plus the key.
    directory_ = config_.directory.isEmpty()
                     ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QLatin1Char('/') + config_.key
                     : config_.directory;
    QDir().mkpath(directory_);
    load();
}

std::shared_ptr<AppImgCache> AppImgCache::instance() { return read(appImgCacheProvider); }

void AppImgCache::load() {
    QFile file(directory_ + QLatin1Char('/') + QLatin1String(kIndexFile));
    // With no readable index, the cache starts empty.
    if (!file.open(QIODevice::ReadOnly)) return;
    try {
        const json::Json index = json::parse(file.readAll());
        if (!index.is_array()) return;
        for (const auto& item : index) {
            const json::ObjectReader r(item);
            const QString name = r.requiredString("file");
            // Only plain names of this folder: the index must not point elsewhere.
            if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
                name.startsWith(QLatin1Char('.')))
                continue;
            entries_[r.requiredString("url")] = Entry{name, r.requiredInt64("valid_till"), r.requiredInt64("touched")};
        }
    } catch (const std::exception& e) {
        // A missing or mistyped field throws, and every entry read so far is dropped along with
        // it.
        qCDebug(lcImageCache) << "damaged index, starting empty:" << e.what();
        entries_.clear();
    }
}

void AppImgCache::save() const {
    json::Json index = json::Json::array();
    for (const auto& [url, entry] : entries_)
        index.push_back({{"url", url.toStdString()},
                         {"file", entry.file.toStdString()},
                         {"valid_till", entry.validTill},
                         {"touched", entry.touched}});
    // QSaveFile replaces the index only on commit, so a failed write leaves the previous index in
    // place.
    QSaveFile file(directory_ + QLatin1Char('/') + QLatin1String(kIndexFile));
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(QByteArray::fromStdString(index.dump()));
    file.commit();
}

std::optional<QByteArray> AppImgCache::cachedFile(const QString& url) {
    auto it = entries_.find(url);
    if (it == entries_.end()) return std::nullopt;
    // Expiry is inclusive: an entry whose time equals now is already a miss.
    if (it->second.validTill <= now_()) return std::nullopt;
    QFile file(directory_ + QLatin1Char('/') + it->second.file);
    // If the file is gone or unreadable, the entry is dropped so that the next fetch stores it
    // again.
    if (!file.open(QIODevice::ReadOnly)) {
        removeEntry(url);
        save();
        return std::nullopt;
    }
    // Each hit refreshes the last-use time that eviction orders by, and the index is written at
    // once.
    it->second.touched = now_();
    save();
    return file.readAll();
}

QCoro::Task<QByteArray> AppImgCache::getSingleFile(QString url) {
    if (auto cached = cachedFile(url)) co_return *cached;
    HttpRequest request;
    request.method = "GET";
    request.path = url;
    request.responseType = ResponseType::bytes;
    const HttpResponse response = co_await fetcher_->send(std::move(request));
    // A reply without a byte body is stored and returned as an empty array.
    const QByteArray bytes = response.body.bytes() ? *response.body.bytes() : QByteArray();
    store(url, bytes);
    co_return bytes;
}

void AppImgCache::store(const QString& url, const QByteArray& bytes) {
    // The file name is the hex SHA-256 of the address: 64 characters with no separator or leading
    // dot. It therefore passes load's check, and a refetch overwrites the same file.
    const QString name =
        QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex());
    QSaveFile file(directory_ + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(bytes);
    // The entry is recorded only once the file is committed.
    if (!file.commit()) return;
    const qint64 now = now_();
    // With the default 30 days, valid till is now plus 2,592,000,000 ms.
    entries_[url] = Entry{name, now + static_cast<qint64>(config_.stalePeriod.count()), now};
    evict();
    save();
}

void AppImgCache::evict() {
    const qint64 now = now_();
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Take the next position first, because removeEntry erases the current node and
        // invalidates it.
        auto next = std::next(it);
        if (it->second.validTill <= now) removeEntry(it->first);
        it = next;
    }
    // Then drop the least recently used entry until the count fits: with a limit of 500, 501
    // entries lose the one with the smallest touched time.
    while (static_cast<int>(entries_.size()) > config_.maxNrOfCacheObjects) {
        auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
            return a.second.touched < b.second.touched;
        });
        removeEntry(oldest->first);
    }
}

void AppImgCache::removeEntry(const QString& url) {
    auto it = entries_.find(url);
    if (it == entries_.end()) return;
    QFile::remove(directory_ + QLatin1Char('/') + it->second.file);
    entries_.erase(it);
}

void AppImgCache::emptyCache() {
    while (!entries_.empty()) removeEntry(entries_.begin()->first);
    save();
}

const Provider<AppImgCache::Config> appImgCacheConfigProvider{
    "appImgCacheConfig", [](ProviderContainer&) { return std::make_shared<AppImgCache::Config>(); }};

const Provider<AppImgCache> appImgCacheProvider{
    "appImgCache", [](ProviderContainer& c) {
        // Same pinned transport as the shared client, but none of its hooks: no bearer token.
        HttpClientOptions options;
        options.defaultHeaders = {};
        const auto settings = c.read(httpClientSettingsProvider);
        options.connectTimeout = settings->connectTimeout;
        options.receiveTimeout = settings->receiveTimeout;
        auto fetcher = std::make_shared<HttpClient>(options, c.read(httpClientProvider)->sharedTransport());
        return std::make_shared<AppImgCache>(fetcher, *c.read(appImgCacheConfigProvider));
    }};

}  // namespace stocura
