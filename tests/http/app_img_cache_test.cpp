// The network image cache: fetched once, served from disk, stale after 30
// days, at most a fixed number of images, no bearer token on fetches.
#include "http/http_test_support.h"

#include "core/utils/app_img_cache.h"

using namespace stocura;
using namespace stocura::testing;

namespace {

// Clock values are in milliseconds, so 30 * kDay is thirty days in the same unit as `now`.
constexpr qint64 kDay = 24LL * 3600 * 1000;

// Each test gets a new empty temporary folder, and four images are scripted on the test service.
class AppImgCacheTest : public HttpFixture {
protected:
    AppImgCacheTest() {
        // Overriding the config provider makes read(appImgCacheProvider) build its cache in dir,
        // so provider-built caches and those from cacheAt share one folder.
        auto config = std::make_shared<AppImgCache::Config>();
        config->directory = dir.path();
        env.container().overrideWithValue(appImgCacheConfigProvider, config);
        // Each of a to d answers 200 with the body "PNG-" plus its name, so a returned body shows
        // which URL was served.
        for (const char* name : {"a", "b", "c", "d"})
            service.on("GET", QStringLiteral("/img/%1.png").arg(name),
                       TestService::bytes(200, QByteArray("PNG-") + name, "image/png"));
    }

    // A cache over the same folder with a clock the test moves.
    std::shared_ptr<AppImgCache> cacheAt(int maxObjects = 500) {
        AppImgCache::Config config;
        config.directory = dir.path();
        // The limit is passed through, so a test can make eviction happen after a few images.
        config.maxNrOfCacheObjects = maxObjects;
        HttpClientOptions options;
        // Default headers are cleared, and the fetcher is built over client()'s shared transport,
        // so its requests reach the same test service.
        options.defaultHeaders = {};
        auto fetcher = std::make_shared<HttpClient>(options, client().sharedTransport());
        // The clock lambda reads `now` on every call, so a test moves the cache's time by changing
        // `now`, with no rebuild.
        return std::make_shared<AppImgCache>(fetcher, config, [this] { return now; });
    }
    QString url(const char* name) const { return service.baseUrl() + "/img/" + name + ".png"; }

    QTemporaryDir dir;
    // Tests only ever add to this start value, so only the differences between readings matter.
    qint64 now = 1'700'000'000'000;
};

TEST_F(AppImgCacheTest, FetchesOnceWithoutTheBearerTokenThenServesFromDisk) {
    // A stored token makes the absence of an Authorization header on the fetch meaningful.
    storeToken("secret");
    auto cache = read(appImgCacheProvider);
    EXPECT_EQ(cache->directory(), dir.path());
    EXPECT_EQ(runTask(cache->getSingleFile(url("a"))), "PNG-a");
    EXPECT_EQ(runTask(cache->getSingleFile(url("a"))), "PNG-a");
    // Two gets and one request: the second get was answered without the network.
    ASSERT_EQ(service.requestCount(), 1);
    EXPECT_FALSE(service.requests()[0].header("Authorization").has_value());

    // A new instance over the same folder (the next run) still has it.
    auto again = cacheAt();
    // The request count stays 1, so the second instance found the image from the first one's
    // folder.
    EXPECT_EQ(runTask(again->getSingleFile(url("a"))), "PNG-a");
    EXPECT_EQ(service.requestCount(), 1);
}

TEST_F(AppImgCacheTest, StaleAfterThirtyDays) {
    auto cache = cacheAt();
    runTask(cache->getSingleFile(url("a")));
    // One millisecond short of 30 days the entry is still there; one more millisecond, at exactly
    // 30 days, and cachedFile reports nothing.
    now += 30 * kDay - 1;
    EXPECT_TRUE(cache->cachedFile(url("a")).has_value());
    now += 1;
    EXPECT_FALSE(cache->cachedFile(url("a")).has_value());
    // The stale entry leads to a second request to the service.
    runTask(cache->getSingleFile(url("a")));
    EXPECT_EQ(service.requestCount(), 2);
}

TEST_F(AppImgCacheTest, KeepsAtMostTheLimitDroppingTheLeastRecentlyUsed) {
    auto cache = cacheAt(3);
    // The clock moves 1000 between fetches, so a, b and c get distinct times: t, t+1000 and
    // t+2000.
    for (const char* name : {"a", "b", "c"}) {
        runTask(cache->getSingleFile(url(name)));
        now += 1000;
    }
    cache->cachedFile(url("a"));  // "a" used again: "b" is now the oldest
    now += 1000;
    // d is the fourth image over a limit of 3, so one entry goes: b, whose last use is the oldest.
    runTask(cache->getSingleFile(url("d")));
    EXPECT_EQ(cache->objectCount(), 3);
    EXPECT_TRUE(cache->cachedFile(url("a")).has_value());
    EXPECT_FALSE(cache->cachedFile(url("b")).has_value());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 4);  // three images and the index
}

TEST_F(AppImgCacheTest, FailedFetchStoresNothing) {
    auto cache = cacheAt();
    // No reply is scripted for "missing", so the fetch fails and the test expects no entry to be
    // left behind.
    EXPECT_TRUE(failureOf(cache->getSingleFile(url("missing"))));
    EXPECT_EQ(cache->objectCount(), 0);
}

TEST_F(AppImgCacheTest, DamagedOrHostileIndexIsIgnored) {
    QFile index(dir.filePath("index.json"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    // The single entry names a file outside the cache folder, and the test expects no entry to be
    // loaded from it.
    index.write(R"([{"url": "x", "file": "../../etc/passwd", "valid_till": 9999999999999, "touched": 1}])");
    index.close();
    EXPECT_EQ(cacheAt()->objectCount(), 0);

    ASSERT_TRUE(index.open(QIODevice::WriteOnly | QIODevice::Truncate));
    index.write("{not json");
    index.close();
    EXPECT_EQ(cacheAt()->objectCount(), 0);

    // The index is nested 10000 and then 100000 arrays deep, and each time the new cache is
    // expected to hold no entries.
    for (const int depth : {10000, 100000}) {
        SCOPED_TRACE(depth);
        ASSERT_TRUE(index.open(QIODevice::WriteOnly | QIODevice::Truncate));
        index.write(R"([{"url": "x", "file": "f", "valid_till": 9999999999999, "touched": 1, "deep": )" +
                    QByteArray(depth, '[') + QByteArray(depth, ']') + "}]");
        index.close();
        EXPECT_EQ(cacheAt()->objectCount(), 0);
    }
}

}  // namespace
