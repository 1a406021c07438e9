// The real image picker's preparation of a picked file (quality 85 for
// JPEGs, other formats as picked, unreadable files refused, larger images
// scaled into the size bound) and its camera answer on a machine without one.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCameraDevice>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QMediaDevices>
#include <QTemporaryDir>

#include "real/desktop_image_picker.h"
#include "support/run_task.h"

namespace stocura::testing {
namespace {

using plugins::DesktopImagePicker;

QString writeImage(const QTemporaryDir& dir, const QString& name, const char* format, int quality = 100,
                   QSize size = {64, 48}) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path, format, quality));
    return path;
}

TEST(DesktopImagePicker, JpegIsReencodedIntoACopyOfTheSameName) {
    QTemporaryDir dir, work;
    const QString jpeg = writeImage(dir, QStringLiteral("shelf.jpg"), "JPG", 100);
    const QString copy = DesktopImagePicker::prepare(jpeg, 85, std::nullopt, work.path());
    EXPECT_NE(copy, jpeg);
    EXPECT_EQ(QFileInfo(copy).fileName(), "shelf.jpg");
    EXPECT_TRUE(copy.startsWith(work.path()));
    EXPECT_LT(QFileInfo(copy).size(), QFileInfo(jpeg).size());
    EXPECT_FALSE(QImage(copy).isNull());
    // A second pick of the same name does not overwrite the first copy.
    EXPECT_NE(DesktopImagePicker::prepare(jpeg, 85, std::nullopt, work.path()), copy);
}

TEST(DesktopImagePicker, OtherFormatsGoAsPickedAndBrokenFilesAreRefused) {
    QTemporaryDir dir, work;
    const QString png = writeImage(dir, QStringLiteral("IMG_1.png"), "PNG");
    EXPECT_EQ(DesktopImagePicker::prepare(png, 85, std::nullopt, work.path()), png);

    const QString broken = dir.filePath(QStringLiteral("broken.jpg"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not an image at all");
    f.close();
    try {
        DesktopImagePicker::prepare(broken, 85, QSize(1024, 1024), work.path());
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The picked file is not a readable image.");
    }
}

// A GIF of one colour, `width` x 1, written by hand (Qt writes no GIF): codes
// of three bits, a clear code before every two pixels so the code size stays.
QByteArray oneColourGif(int width) {
    QByteArray out("GIF89a");
    auto word = [&out](int v) { out.append(char(v & 0xFF)).append(char(v >> 8)); };
    word(width);
    word(1);
    out.append("\x80\x00\x00", 3);  // global table of two colours
    out.append("\x20\x60\xA0\xFF\xFF\xFF", 6);
    out.append(',');
    word(0);
    word(0);
    word(width);
    word(1);
    out.append('\0').append('\x02');  // no local table; minimum code size 2
    QByteArray bits;
    quint32 buffer = 0;
    int filled = 0;
    auto code = [&](int c) {
        buffer |= quint32(c) << filled;
        for (filled += 3; filled >= 8; filled -= 8, buffer >>= 8) bits.append(char(buffer & 0xFF));
    };
    for (int x = 0; x < width; ++x) {
        if (x % 2 == 0) code(4);  // clear
        code(0);
    }
    code(5);  // end
    if (filled > 0) bits.append(char(buffer & 0xFF));
    for (int at = 0; at < bits.size(); at += 255) {
        const QByteArray block = bits.mid(at, 255);
        out.append(char(block.size())).append(block);
    }
    out.append('\0').append(';');
    return out;
}

TEST(DesktopImagePicker, LargerImagesAreScaledIntoTheBoundUnderTheirOwnName) {
    QTemporaryDir dir, work;
    const QSize bound(1024, 1024);
    struct Case {
        const char* name;
        const char* format;
        QSize size;
        QSize expected;  // the size sent
        bool copied;
    };
    const Case cases[] = {
        {"wide.png", "PNG", {2048, 1024}, {1024, 512}, true}, {"tall.jpg", "JPG", {1500, 3000}, {512, 1024}, true},
        {"strip.png", "PNG", {4000, 2}, {1024, 1}, true},  // never down to nothing
        {"small.png", "PNG", {800, 600}, {800, 600}, false},  {"exact.png", "PNG", {1024, 1024}, {1024, 1024}, false},
        {"small.jpg", "JPG", {300, 200}, {300, 200}, true},  // re-encoded at quality 85 only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString picked = writeImage(dir, QString::fromLatin1(c.name), c.format, 100, c.size);
        const QString sent = DesktopImagePicker::prepare(picked, 85, bound, work.path());
        EXPECT_EQ(sent != picked, c.copied);
        EXPECT_EQ(QFileInfo(sent).fileName(), QString::fromLatin1(c.name));
        QImageReader reader(sent);
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), QByteArray(c.format) == "PNG" ? "png" : "jpeg");  // its own format
        EXPECT_EQ(reader.size(), c.expected);
    }
    // Without a bound a large PNG goes as picked.
    const QString large = dir.filePath(QStringLiteral("wide.png"));
    EXPECT_EQ(DesktopImagePicker::prepare(large, 85, std::nullopt, work.path()), large);
}

TEST(DesktopImagePicker, BoundCountsTheTurnedImageAndSkipsWhatCannotBeWritten) {
    QTemporaryDir dir, work;
    // A camera's portrait photo: stored 1600 x 800, turned a quarter by its
    // EXIF data, so it shows 800 x 1600 and fits as 512 x 1024.
    const QString turned = dir.filePath(QStringLiteral("IMG_2.jpg"));
    {
        QImage image(1600, 800, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "JPG"));
        // An EXIF block after the start marker: one IFD entry, orientation 6
        // (turn a quarter clockwise), as a camera writes it.
        const QByteArray exif = QByteArray::fromHex(
            "FFE10022"
            "457869660000"
            "49492A0008000000"
            "0100"
            "120103000100000006000000"
            "00000000");
        jpeg.insert(2, exif);
        QFile file(turned);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(jpeg);
    }
    ASSERT_EQ(QImageReader(turned).transformation(), QImageIOHandler::TransformationRotate90);
    EXPECT_EQ(QImageReader(turned).size(), QSize(1600, 800));
    const QString sent = DesktopImagePicker::prepare(turned, 85, QSize(1024, 1024), work.path());
    EXPECT_EQ(QImageReader(sent).size(), QSize(512, 1024));
    EXPECT_EQ(QImage(sent).size(), QSize(512, 1024));  // shown upright, whatever the reader's defaults

    // A larger GIF cannot be written back as a GIF: it goes as picked.
    const QString gif = dir.filePath(QStringLiteral("wide.gif"));
    QFile file(gif);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(oneColourGif(2000));
    file.close();
    ASSERT_EQ(QImage(gif).size(), QSize(2000, 1));
    EXPECT_EQ(DesktopImagePicker::prepare(gif, 85, QSize(1024, 1024), work.path()), gif);
}

TEST(DesktopImagePicker, ABoundWithoutAreaIsRefusedBeforeAnythingOpens) {
    DesktopImagePicker picker;
    EXPECT_THROW(runTask(picker.pickImage(plugins::ImagePicker::Source::Gallery, 85, QSize(0, 1024))),
                 std::invalid_argument);
}

TEST(DesktopImagePicker, CameraWithoutOneFails) {
    if (!QMediaDevices::videoInputs().isEmpty()) GTEST_SKIP() << "this machine has a camera";
    DesktopImagePicker picker;
    try {
        runTask(picker.pickImage(plugins::ImagePicker::Source::Camera, 85, std::nullopt));
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No camera available.");
    }
}

}  // namespace
}  // namespace stocura::testing
