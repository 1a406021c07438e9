#pragma once

#include <QWidget>

class QAbstractButton;

namespace stocura::stock_list {

// The "Select Image From" sheet: closes with the chosen source (as an int
// of ImagePicker::Source), or with nothing.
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

}  // namespace stocura::stock_list
