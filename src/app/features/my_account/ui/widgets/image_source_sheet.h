#pragma once

#include <QWidget>

class QAbstractButton;

namespace stocura::account {

// The "Select Image Source" sheet: closes with the chosen source (an int of
// plugins::ImagePicker::Source), or with nothing from its close button.
class ImageSourceSheet : public QWidget {
    Q_OBJECT
public:
    explicit ImageSourceSheet(QWidget* parent = nullptr);
    QAbstractButton* cameraRow() const { return camera_; }
    QAbstractButton* galleryRow() const { return gallery_; }
    QAbstractButton* closeButton() const { return close_; }

private:
    QAbstractButton* camera_;
    QAbstractButton* gallery_;
    QAbstractButton* close_;
};

}  // namespace stocura::account
