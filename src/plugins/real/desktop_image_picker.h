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

    QCoro::Task<std::optional<QString>> pickImage(Source source, int imageQuality) override;

    // Checks that the file is an image and, for a JPEG with a quality below
    // 100, writes a copy re-encoded at that quality into `folder` under the
    // same file name and gives its path; other images are given as they are.
    // Fails with std::runtime_error (a text for the user) otherwise.
    static QString prepare(const QString& path, int imageQuality, const QString& folder);

private:
    QCoro::Task<std::optional<QString>> pickFromGallery();
    QCoro::Task<std::optional<QString>> takePhoto();
    QString workFolder();

    std::unique_ptr<QTemporaryDir> copies_;
    QPointer<QFileDialog> dialog_;
};

}  // namespace stocura::plugins
