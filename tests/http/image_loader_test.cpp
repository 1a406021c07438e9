// Network images through the shared cache: shown from the HTTPS test
// service, decoded for the widget's size, one fetch per address, failures
// drawn as the error look.
#include "http/http_test_support.h"

#include <QBuffer>
#include <QLabel>
#include <QTest>

#include "core/utils/app_img_cache.h"
#include "core/utils/cached_image_loader.h"
#include "core/widget/network_image.h"

using namespace stocura;
using namespace stocura::testing;

namespace {

// Produces a solid red PNG of the given size. The service returns it as the photo and the decode
// test uses it directly.
QByteArray png(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The image cache writes into a temporary directory that is removed with the fixture. The service
// serves an 800 x 400 photo and answers 404 for gone.png.
class ImageLoaderTest : public HttpFixture {
protected:
    ImageLoaderTest() {
        auto config = std::make_shared<AppImgCache::Config>();
        config->directory = dir.path();
        env.container().overrideWithValue(appImgCacheConfigProvider, config);
        service.on("GET", QStringLiteral("/img/photo.png"), TestService::bytes(200, png({800, 400}), "image/png"));
        service.on("GET", QStringLiteral("/img/gone.png"), TestService::json(404, R"({"message":"gone"})"));
    }
    QUrl url(const char* name) const { return QUrl(service.baseUrl() + "/img/" + name); }

    // Shows a NetworkImage of `size` and waits until it is no longer loading.
    NetworkImage::Status show(NetworkImage& image, QSize size) {
        // The size is set before showing, so the loader knows the size to decode for. The wait's
        // result is ignored: on a time-out the returned status is still Loading, and the test's
        // check reports it.
        image.resize(size);
        image.show();
        (void)QTest::qWaitFor([&] { return image.status() != NetworkImage::Status::Loading; }, 10000);
        return image.status();
    }

    QTemporaryDir dir;
};

// Covering 100 x 100 from 800 x 400 scales by 100 / 400 = 0.25, which gives 200 x 100, multiplied
// by the pixel ratio. Although a token is stored, the image request carries no Authorization
// header.
TEST_F(ImageLoaderTest, ShowsTheImageDecodedForTheWidgetWithoutTheBearerToken) {
    storeToken("secret");
    NetworkImage image(url("photo.png"), new QLabel("loading"), new QLabel("error"));
    ASSERT_EQ(show(image, {100, 100}), NetworkImage::Status::Loaded);
    // Covers 100 x 100 (times the pixel ratio) without holding the 800 x 400 original.
    const qreal ratio = image.devicePixelRatioF();
    EXPECT_EQ(image.image().height(), qRound(100 * ratio));
    EXPECT_EQ(image.image().width(), qRound(200 * ratio));
    ASSERT_EQ(service.requestCount(), 1);
    EXPECT_FALSE(service.requests()[0].header("Authorization").has_value());
}

TEST_F(ImageLoaderTest, FailingAddressShowsTheErrorLook) {
    auto* error = new QLabel("error");
    NetworkImage image(url("gone.png"), new QLabel("loading"), error);
    EXPECT_EQ(show(image, {50, 50}), NetworkImage::Status::Failed);
    EXPECT_TRUE(error->isVisible());
}

// Both loads start before either runs, so they share one request. 10 x 10 decodes to height 10,
// while an empty size keeps the original 800 x 400. The failing address adds a single request, and
// both of its waiters throw.
TEST_F(ImageLoaderTest, OneFetchPerAddressInFlight) {
    auto loader = read(imageLoaderProvider);
    auto first = loader->load(url("photo.png"), QSize(10, 10));
    auto second = loader->load(url("photo.png"), QSize());
    EXPECT_EQ(runTask(std::move(first)).height(), 10);
    EXPECT_EQ(runTask(std::move(second)).size(), QSize(800, 400));
    EXPECT_EQ(service.requestCount(), 1);
    // Both waiters of a failing fetch fail.
    auto a = loader->load(url("gone.png"), QSize());
    auto b = loader->load(url("gone.png"), QSize());
    EXPECT_ANY_THROW(runTask(std::move(a)));
    EXPECT_ANY_THROW(runTask(std::move(b)));
    EXPECT_EQ(service.requestCount(), 2);
}

// Text that is not an image throws. A 40 x 20 image asked for at 100 x 100 keeps its size.
TEST(ImageDecode, BytesThatAreNoImageFail) {
    EXPECT_ANY_THROW(CachedImageLoader::decode("<html>", QSize(10, 10)));
    EXPECT_EQ(CachedImageLoader::decode(png({40, 20}), QSize(100, 100)).size(), QSize(40, 20)) << "never enlarged";
}

}  // namespace
