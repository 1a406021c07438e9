#pragma once

#include <QPointer>
#include <QTemporaryDir>

#include <memory>

#include "plugins/image_picker.h"

class QFileDialog;

namespace stocura::plugins {

// Gallery: a file dialog over the pictures folder (opened without a nested
// event loop). Camera: one still from the default camera through Qt
// Multimedia; without a camera the pick fails with "No camera available.".
class DesktopImagePicker final : public ImagePicker {
public:
    DesktopImagePicker();
    ~DesktopImagePicker() override;

    QCoro::Task<std::optional<QString>> pickImage(Source source, int imageQuality,
                                                  std::optional<QSize> maxSize) override;

    // Checks that the file is an image. An image larger than `maxSize` is
    // scaled to fit it (aspect kept), and a JPEG with a quality below 100 is
    // re-encoded at that quality: either way into a copy in `folder` under
    // the same file name, whose path is given. Other images are given as
    // they are, and so is a larger one in a format that cannot be written
    // (GIF). Fails with std::runtime_error (a text for the user) otherwise.
    static QString prepare(const QString& path, int imageQuality, std::optional<QSize> maxSize, const QString& folder);
    // The size of an image `size` scaled to fit into `bound`, aspect kept
    // (at least 1 x 1); `size` itself when it fits already.
    static QSize fittedSize(QSize size, QSize bound);

private:
    QCoro::Task<std::optional<QString>> pickFromGallery();
    QCoro::Task<std::optional<QString>> takePhoto();
    QString workFolder();

    std::unique_ptr<QTemporaryDir> copies_;
    QPointer<QFileDialog> dialog_;
};

}  // namespace stocura::plugins
