// The real image picker's preparation of a picked file (quality 85 for
// JPEGs, other formats as picked, unreadable files refused) and its camera
// answer on a machine without one.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QTemporaryDir>

#include "real/desktop_image_picker.h"
#include "support/run_task.h"

namespace stocura::testing {
namespace {

using plugins::DesktopImagePicker;

QString writeImage(const QTemporaryDir& dir, const QString& name, const char* format, int quality = 100) {
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path, format, quality));
    return path;
}

TEST(DesktopImagePicker, JpegIsReencodedIntoACopyOfTheSameName) {
    QTemporaryDir dir, work;
    const QString jpeg = writeImage(dir, QStringLiteral("shelf.jpg"), "JPG", 100);
    const QString copy = DesktopImagePicker::prepare(jpeg, 85, work.path());
    EXPECT_NE(copy, jpeg);
    EXPECT_EQ(QFileInfo(copy).fileName(), "shelf.jpg");
    EXPECT_TRUE(copy.startsWith(work.path()));
    EXPECT_LT(QFileInfo(copy).size(), QFileInfo(jpeg).size());
    EXPECT_FALSE(QImage(copy).isNull());
    // A second pick of the same name does not overwrite the first copy.
    EXPECT_NE(DesktopImagePicker::prepare(jpeg, 85, work.path()), copy);
}

TEST(DesktopImagePicker, OtherFormatsGoAsPickedAndBrokenFilesAreRefused) {
    QTemporaryDir dir, work;
    const QString png = writeImage(dir, QStringLiteral("IMG_1.png"), "PNG");
    EXPECT_EQ(DesktopImagePicker::prepare(png, 85, work.path()), png);

    const QString broken = dir.filePath(QStringLiteral("broken.jpg"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not an image at all");
    f.close();
    try {
        DesktopImagePicker::prepare(broken, 85, work.path());
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The picked file is not a readable image.");
    }
}

TEST(DesktopImagePicker, CameraWithoutOneFails) {
    if (!QMediaDevices::videoInputs().isEmpty()) GTEST_SKIP() << "this machine has a camera";
    DesktopImagePicker picker;
    try {
        runTask(picker.pickImage(plugins::ImagePicker::Source::Camera, 85));
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No camera available.");
    }
}

}  // namespace
}  // namespace stocura::testing
