// Stock cards and the stock photo page with real widgets: the thumbnail's
// address rules and taps, opening, and the upload flow with its failures.
#include <QFile>
#include <QTemporaryDir>

#include "core/widget/network_image.h"
#include "features/audit/provider/stock_list/stock_list_providers.h"
#include "features/audit/ui/widgets/stock_list/key_value_widget.h"
#include "features/audit/ui/widgets/stock_list/photo_preview_page.h"
#include "features/audit/ui/widgets/stock_list/stock_card.h"
#include "features/audit/ui/widgets/stock_list/stock_image_widget.h"
#include "features/audit/ui/widgets/stock_list/stock_management_card.h"
#include "features/audit/ui/widgets/stock_list/zoomable_image_view.h"
#include "stock_page_fixture.h"

namespace stocura::testing {
namespace {

using namespace stock_list;
using namespace stock_replies;

// Gives a fixed picture for every address, or fails.
class FixedImageLoader : public ImageLoader {
public:
    // Records every address it is asked for, then either throws or returns the same 400×300
    // single-colour picture. The requested size is ignored.
    QCoro::Task<QImage> load(QUrl url, QSize) override {
        asked.append(url);
        if (fail) throw std::runtime_error("no picture");
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(QColor(0xFF4A90D9));
        co_return image;
    }
    // Set to true to make every later load throw.
    bool fail = false;
    QList<QUrl> asked;
};

class StockCardsTest : public StockPageTest {
protected:
    void SetUp() override {
        StockPageTest::SetUp();
        // The override comes after the base SetUp, so each widget built in a test gets this
        // loader. Because the pointer is shared, a test can switch on failure or read the recorded
        // addresses.
        env.container().overrideWithValue<ImageLoader>(imageLoaderProvider, loader);
    }
    std::shared_ptr<FixedImageLoader> loader = std::make_shared<FixedImageLoader>();
};

// The name labels the generated test, and network is the expected answer for both loading and
// tapping.
struct ThumbCase {
    const char* name;
    std::optional<QString> url;
    bool network;
};

class Thumbnails : public StockCardsTest, public ::testing::WithParamInterface<ThumbCase> {};

TEST_P(Thumbnails, OnlyHttpAddressesAreLoaded) {
    // No stock or stock-taking id is passed, so the widget can only be tapped when it shows a
    // network image.
    StockImageWidget w(GetParam().url, 72, 72, std::nullopt, std::nullopt);
    EXPECT_EQ(w.isNetworkImage(), GetParam().network);
    EXPECT_EQ(w.isTappable(), GetParam().network);  // the default picture without ids is inert
}

INSTANTIATE_TEST_SUITE_P(Table, Thumbnails,
                         ::testing::Values(ThumbCase{"https", QStringLiteral("https://img/1.png"), true},
                                           ThumbCase{"http", QStringLiteral("http://img/1.png"), true},
                                           ThumbCase{"upper_case_scheme", QStringLiteral("HTTP://img/1.png"), false},
                                           ThumbCase{"ftp", QStringLiteral("ftp://img/1.png"), false},
                                           ThumbCase{"empty", QString(), false},
                                           ThumbCase{"none", std::nullopt, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StockCardsTest, DefaultPictureOpensThePhotoPageOnlyWithBothIds) {
    // Giving the widget both ids makes the default picture tappable. The hero tag is built from
    // the fourth argument, 7.
    auto* withIds = new StockImageWidget(std::nullopt, 72, 72, 7, 5);
    navigator->currentPage()->layout() ? (void)0 : (void)0;
    // Parenting the widget to the current page lets its tap push onto that navigator.
    withIds->setParent(navigator->currentPage());
    withIds->show();
    withIds->tap();
    // Draining runs pending events so the push has finished before the current page is checked.
    drain();
    auto* photo = qobject_cast<PhotoPreviewPage*>(navigator->currentPage());
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->args().heroTag, "placeholder_7");
    EXPECT_NE(photo->placeholder(), nullptr);
    EXPECT_NE(photo->uploadButton(), nullptr);
    screenshot(QStringLiteral("photo_page_placeholder"));
}

TEST_F(StockCardsTest, NetworkThumbnailOpensThePictureZoomable) {
    auto* thumb = new StockImageWidget(QStringLiteral("https://img/9.png"), 72, 72, std::nullopt, std::nullopt,
                                       navigator->currentPage());
    thumb->show();
    // The fake loader answers at once, so the status reaches Loaded without any network.
    ASSERT_TRUE(waitFor([&] { return thumb->networkImage()->status() == NetworkImage::Status::Loaded; }));
    thumb->tap();
    drain();
    auto* photo = qobject_cast<PhotoPreviewPage*>(navigator->currentPage());
    ASSERT_NE(photo, nullptr);
    ASSERT_TRUE(waitFor([&] { return photo->imageView()->hasImage(); }));
    EXPECT_EQ(photo->uploadButton(), nullptr);  // no stock id: view only
    ZoomableImageView* view = photo->imageView();
    // The view opens fully fitted, at its smallest scale.
    EXPECT_DOUBLE_EQ(view->scaleFactor(), view->minScale());
    screenshot(QStringLiteral("photo_page_image"));
    // A zoom far past the allowed range ends at the largest scale.
    view->zoomTo(100);
    EXPECT_DOUBLE_EQ(view->scaleFactor(), view->maxScale());
}

TEST_F(StockCardsTest, CardOpensOnlyWithSomethingToShowAndKeyValueRows) {
    StockItem bare;
    bare.id = 1;
    bare.coreData.code = "C1";
    // An item that has only a code, given empty header and hidden-key lists, has nothing to
    // unfold, so toggling leaves the card closed.
    StockManagementCard closed(bare, {}, {}, 5);
    EXPECT_FALSE(closed.canExpand());
    closed.toggle();
    EXPECT_FALSE(closed.isExpanded());

    StockCard card(bare, {}, 5);
    // The identity key is "stock_" followed by the row id.
    EXPECT_EQ(card.identityKey(), "stock_1");
    EXPECT_TRUE(card.card()->canExpand());  // the "Remove" row

    // A blank value shows the em dash, and the label gets a trailing colon.
    KeyValueWidget blank(QStringLiteral("Brand"), json::Json("  "));
    EXPECT_EQ(blank.valueLabel()->text(), "\u2014");
    EXPECT_EQ(blank.labelLabel()->text(), "Brand:");
}

class PhotoUpload : public StockCardsTest {
protected:
    PhotoPreviewPage* openPhoto(std::optional<int> stockTakingId) {
        // The page is for stock 12 with an existing picture, and its hero tag is the picture
        // address. Only stockTakingId decides which list holder the upload updates.
        PhotoPreviewPage::Args args;
        args.imageUrl = QStringLiteral("https://img/old.png");
        args.heroTag = *args.imageUrl;
        args.stockId = 12;
        args.stockTakingId = stockTakingId;
        navigator->push(new PhotoPreviewPage(args));
        drain();
        // This is null if the push did not leave a photo page on top.
        return qobject_cast<PhotoPreviewPage*>(navigator->currentPage());
    }
    QString pickedFile() {
        // Writes a real 10×10 picture each time it is called, overwriting the same file, so the
        // upload has something readable.
        const QString path = dir.filePath(QStringLiteral("new.png"));
        QImage(10, 10, QImage::Format_RGB32).save(path);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(PhotoUpload, UploadUpdatesTheListAndClosesWithTheAddress) {
    // The list row starts with the old address, and the upload reply carries the new one.
    service.on("GET", "/api/stocks",
               TestService::json(200, page(false, {stock(12, "A", "{}", R"("https://img/old.png")")})));
    service.on("POST", "/api/stocks/12/upload_image",
               TestService::json(200, envelope(R"({"image_url": "https://img/new.png"})")));
    auto list = env.container().read(stockListProvider(5));
    ASSERT_TRUE(waitFor([&] { return !list->state().loading; }));
    auto* photo = openPhoto(5);
    env.imagePicker->picked = pickedFile();
    std::optional<QVariant> result;
    auto closed = navigator->routes().back();
    // Awaiting the task covers the whole flow: the pick, the upload and the list update.
    runTask(photo->pickAndUploadImage(plugins::ImagePicker::Source::Gallery));
    drain();
    // The picker is asked for quality 85.
    EXPECT_EQ(env.imagePicker->asked.back().imageQuality, 85);
    EXPECT_EQ(env.imagePicker->asked.back().maxSize, std::nullopt);  // stock photos are sent at full size
    // The row of stock 12 in list 5 now shows the new address.
    EXPECT_EQ(list->state().items[0].coreData.image, "https://img/new.png");
    EXPECT_TRUE(toastShown(QStringLiteral("Image uploaded successfully")));
    // The photo page is no longer on top, so it closed after the upload.
    EXPECT_NE(qobject_cast<PhotoPreviewPage*>(navigator->currentPage()), photo);
}

TEST_F(PhotoUpload, WithoutAStockTakingNoListIsTouched) {
    service.on("POST", "/api/stocks/12/upload_image",
               TestService::json(200, envelope(R"({"image_url": "https://img/new.png"})")));
    auto* photo = openPhoto(std::nullopt);
    env.imagePicker->picked = pickedFile();
    runTask(photo->pickAndUploadImage(plugins::ImagePicker::Source::Gallery));
    drain();
    // Without a stock taking, the list provider is never created, so the upload reads no list
    // holder.
    EXPECT_FALSE(env.container().exists(stockListProvider(5)));
    EXPECT_TRUE(toastShown(QStringLiteral("Image uploaded successfully")));
}

TEST_F(PhotoUpload, FailuresToastAndBringTheButtonBack) {
    auto* photo = openPhoto(5);
    env.imagePicker->failure = QStringLiteral("No camera available.");
    runTask(photo->pickAndUploadImage(plugins::ImagePicker::Source::Camera));
    drain();
    // Either form of the picker's message is accepted after the common prefix.
    EXPECT_TRUE(toastShown(QStringLiteral("Failed to upload image: Exception: No camera available.")) ||
                toastShown(QStringLiteral("Failed to upload image: No camera available.")));
    // After a failure the upload mark is cleared and the button comes back, so the user can try
    // again.
    EXPECT_FALSE(photo->isUploading());
    EXPECT_TRUE(photo->uploadButton()->isVisible());

    env.imagePicker->failure.reset();
    env.imagePicker->picked = pickedFile();
    // A success envelope whose data is null is treated as a failure, and the page stays open.
    service.on("POST", "/api/stocks/12/upload_image", TestService::json(200, envelope("null")));
    runTask(photo->pickAndUploadImage(plugins::ImagePicker::Source::Gallery));
    drain();
    EXPECT_TRUE(toastShown(QStringLiteral("Failed to upload image: Exception: Image URL not found in response")));
    EXPECT_TRUE(photo->uploadButton()->isVisible());
    EXPECT_EQ(navigator->currentPage(), photo);

    env.imagePicker->picked.reset();  // cancelled: nothing
    // Counting first shows that a cancelled pick sends nothing.
    const int before = service.requestCount();
    runTask(photo->pickAndUploadImage(plugins::ImagePicker::Source::Gallery));
    EXPECT_EQ(service.requestCount(), before);
}

TEST_F(PhotoUpload, APickedFileGoneBeforeTheUploadIsNamedAndNothingIsSent) {
    auto* photo = openPhoto(5);
    const QString path = pickedFile();
    // The file is removed after it was made but before it is picked, so the read fails at upload
    // time.
    ASSERT_TRUE(QFile::remove(path));
    env.imagePicker->picked = path;
    const int before = service.requestCount();
    runTask(photo->pickAndUploadImage(plugins::ImagePicker::Source::Gallery));
    drain();
    // The message names only the file name, not the full path, together with the system's reason.
    EXPECT_TRUE(toastShown(QStringLiteral(
        "Failed to upload image: Cannot upload \"new.png\": the file cannot be read (No such file or directory).")));
    EXPECT_EQ(service.requestCount(), before);
    EXPECT_TRUE(photo->uploadButton()->isVisible());
    EXPECT_EQ(navigator->currentPage(), photo);
}

TEST_F(PhotoUpload, ClosedMidUploadShowsNothing) {
    auto gate = std::make_shared<ReplyGate>();
    service.on("POST", "/api/stocks/12/upload_image",
               TestService::json(200, envelope(R"({"image_url": "https://img/new.png"})")).heldBy(gate));
    service.on("GET", "/api/stocks", TestService::json(200, page(false, {stock(12, "A")})));
    auto list = env.container().read(stockListProvider(5));
    ASSERT_TRUE(waitFor([&] { return !list->state().loading; }));
    auto* photo = openPhoto(5);
    env.imagePicker->picked = pickedFile();
    bool done = false;
    // Started without being awaited, so the test can act while the upload is held. The flag turns
    // true only when the upload task finishes.
    [](PhotoPreviewPage* p, bool* flag) -> QCoro::Task<> {
        co_await p->pickAndUploadImage(plugins::ImagePicker::Source::Gallery);
        *flag = true;
    }(photo, &done);
    // Two requests means the list load and the upload POST; the upload is now in flight.
    ASSERT_TRUE(waitFor([&] { return service.requestCount() >= 2; }));
    EXPECT_TRUE(photo->isUploading());
    screenshot(QStringLiteral("photo_page_uploading"));
    // The page is closed while the reply is still held back.
    click(photo->closeButton());
    drain();
    gate->release();
    ASSERT_TRUE(waitFor([&] { return done; }));
    drain();
    // The row keeps its empty picture and no success toast appears, so a reply after closing
    // changes nothing.
    EXPECT_EQ(list->state().items[0].coreData.image, std::nullopt);
    EXPECT_FALSE(toastShown(QStringLiteral("Image uploaded successfully")));
}

}  // namespace
}  // namespace stocura::testing
