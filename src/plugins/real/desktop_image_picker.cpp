/*
 * Picks one image from a file dialog or the camera, then hands it through prepare, which either
 * gives the picked path back unchanged or writes a scaled or re-encoded copy into a temporary
 * folder that the picker owns. pickImage checks the size bound, awaits takePhoto or
 * pickFromGallery, and only then asks workFolder for the folder, so that folder is made on the
 * first pick that reaches prepare. dialog_ tracks the gallery dialog that is open, so a new
 * gallery pick rejects the earlier one, and the destructor schedules its deletion. The copies live
 * as long as the picker, because the QTemporaryDir holding them is removed with it.
 */
#include "desktop_image_picker.h"

#include <QCamera>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageCapture>
#include <QImageReader>
#include <QImageWriter>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <stdexcept>

#include "async/completion.h"
#include "file_dialog_run.h"

namespace stocura::plugins {

namespace {
// Builds the exception the picker throws; its text is meant to be shown to the user as it stands.
std::runtime_error failure(const QString& text) { return std::runtime_error(text.toStdString()); }
}  // namespace

DesktopImagePicker::DesktopImagePicker() = default;

DesktopImagePicker::~DesktopImagePicker() {
    // The QPointer is null once the dialog is gone, so only a dialog that is still open gets a
    // deferred delete.
    if (dialog_) dialog_->deleteLater();
}

QString DesktopImagePicker::workFolder() {
    // The folder is made once and kept. An invalid one stays in place, so every later call throws
    // again instead of retrying.
    if (!copies_) copies_ = std::make_unique<QTemporaryDir>();
    if (!copies_->isValid()) throw failure(QStringLiteral("No folder for the picked image."));
    return copies_->path();
}

QSize DesktopImagePicker::fittedSize(QSize size, QSize bound) {
    if (size.width() <= bound.width() && size.height() <= bound.height()) return size;
    // The smaller of the two ratios makes both sides fit. For example, 4000x3000 into 1000x1000
    // gives min(0.25, 0.333) = 0.25, which yields 1000x750.
    const double factor = std::min(double(bound.width()) / size.width(), double(bound.height()) / size.height());
    // Rounded, but never past the bound nor down to nothing (a long thin strip).
    return {std::clamp(qRound(size.width() * factor), 1, bound.width()),
            std::clamp(qRound(size.height() * factor), 1, bound.height())};
}

QString DesktopImagePicker::prepare(const QString& path, int imageQuality, std::optional<QSize> maxSize,
                                    const QString& folder) {
    // The format comes from the bytes rather than the file extension, so a mislabelled file is
    // still read as what it is.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // A camera's JPEG stores its turn in the EXIF data, which a copy does not
    // keep: turn the pixels instead.
    reader.setAutoTransform(true);
    const QByteArray format = reader.format();
    QImage image = reader.read();
    if (image.isNull()) throw failure(QStringLiteral("The picked file is not a readable image."));

    const bool jpeg = format == "jpeg" || format == "jpg";
    const QSize fitted = maxSize ? fittedSize(image.size(), *maxSize) : image.size();
    // Scaling is only done when Qt can write the format back. A GIF that is too large is returned
    // unscaled, which may leave it over the bound.
    const bool scale = fitted != image.size() && QImageWriter::supportedImageFormats().contains(format);
    const bool reencode = jpeg && imageQuality < 100;
    // When neither scaling nor re-encoding applies, no copy is made and the caller gets the
    // original path.
    if (!scale && !reencode) return path;
    if (scale) image = image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    // A folder of its own per copy, so the copy keeps the picked file's name.
    const QString dir = QDir(folder).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
    if (!QDir().mkpath(dir)) throw failure(QStringLiteral("The picked image could not be prepared."));
    const QString copy = QDir(dir).filePath(QFileInfo(path).fileName());
    QImageWriter writer(copy, format);
    // Out-of-range qualities are pinned to 0 to 100, so -5 encodes at 0. Quality is only set for
    // JPEG, so a scaled PNG keeps the writer's default.
    if (jpeg) writer.setQuality(std::clamp(imageQuality, 0, 100));
    if (!writer.write(image)) throw failure(QStringLiteral("The picked image could not be prepared."));
    return copy;
}

QCoro::Task<std::optional<QString>> DesktopImagePicker::pickImage(Source source, int imageQuality,
                                                                  std::optional<QSize> maxSize) {
    // The bound is checked before any dialog or camera opens. A 0-wide bound would make fittedSize
    // clamp into an empty range.
    if (maxSize && (maxSize->width() < 1 || maxSize->height() < 1))
        throw std::invalid_argument("image picker: a size bound needs both sides at least 1");
    // The task is made first: GCC 12 destroys the result of a co_await in a
    // conditional expression twice.
    QCoro::Task<std::optional<QString>> pick = source == Source::Camera ? takePhoto() : pickFromGallery();
    const std::optional<QString> picked = co_await std::move(pick);
    if (!picked) co_return std::nullopt;
    // A cancelled pick returns none. A picked file goes through prepare, which may throw if the
    // file is not an image or the copy fails.
    co_return prepare(*picked, imageQuality, maxSize, workFolder());
}

QCoro::Task<std::optional<QString>> DesktopImagePicker::pickFromGallery() {
    // Rejecting the earlier dialog makes its own runFileDialog answer none, so the earlier caller
    // gets a cancel.
    if (dialog_) dialog_->reject();  // one picker at a time
    auto* dialog = new QFileDialog(fileDialogParent(), QStringLiteral("Select Image"),
                                   QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                   QStringLiteral("Images (*.jpg *.jpeg *.png *.gif *.bmp *.webp)"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog_ = dialog;
    const std::optional<QStringList> paths = co_await runFileDialog(dialog);
    if (!paths) co_return std::nullopt;
    // The dialog only accepts an existing single file, and runFileDialog never returns an empty
    // list, so the first entry is the pick.
    co_return paths->constFirst();
}

QCoro::Task<std::optional<QString>> DesktopImagePicker::takePhoto() {
    const auto cameras = QMediaDevices::videoInputs();
    if (cameras.isEmpty()) throw failure(QStringLiteral("No camera available."));
    QCameraDevice device = QMediaDevices::defaultVideoInput();
    // The last rear-facing camera in the list replaces the default one. Without a rear camera, the
    // default is used.
    for (const QCameraDevice& c : cameras)
        if (c.position() == QCameraDevice::BackFace) device = c;  // the rear camera when there is one

    QMediaCaptureSession session;
    QCamera camera(device);
    QImageCapture capture;
    session.setCamera(&camera);
    session.setImageCapture(&capture);
    Completion<std::optional<QString>> done;
    // The photo goes into the work folder as IMG_ plus 12 characters of a fresh UUID and .jpg.
    // That name is then prepared like a gallery pick.
    const QString target = QDir(workFolder())
                               .filePath(QStringLiteral("IMG_") + QUuid::createUuid().toString(QUuid::Id128).left(12) +
                                         QStringLiteral(".jpg"));
    QImageCapture* capturing = &capture;
    // The photo is taken only when the capture reports it is ready. Starting the camera leads to
    // that ready signal.
    QObject::connect(&capture, &QImageCapture::readyForCaptureChanged, &capture, [capturing, target](bool ready) {
        if (ready) capturing->captureToFile(target);
    });
    // The saved file's path resolves the wait. An error from the capture or from the camera fails
    // it instead, so the co_await below rethrows.
    QObject::connect(&capture, &QImageCapture::imageSaved, &capture,
                     [done](int, const QString& file) mutable { done.resolve(file); });
    QObject::connect(&capture, &QImageCapture::errorOccurred, &capture,
                     [done](int, QImageCapture::Error, const QString& text) mutable {
                         done.fail(failure(QStringLiteral("Camera failed: ") + text));
                     });
    QObject::connect(&camera, &QCamera::errorOccurred, &camera, [done](QCamera::Error, const QString& text) mutable {
        done.fail(failure(QStringLiteral("Camera failed: ") + text));
    });
    camera.start();
    std::optional<QString> file = co_await done;
    camera.stop();
    co_return file;
}

}  // namespace stocura::plugins
