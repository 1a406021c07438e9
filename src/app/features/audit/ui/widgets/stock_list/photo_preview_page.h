#pragma once

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>
#include <optional>

#include "plugins/image_picker.h"

class QLabel;
class QAbstractButton;

namespace stocura::stock_list {

class ZoomableImageView;

// The stock photo page (the avatar has a page of the same name elsewhere):
// the stock's picture, zoomable, or a "No image available" placeholder; a
// close button; and, when the stock is known, "Upload new image" from the
// camera or the gallery. A successful upload puts the new address into the
// open stock list (when its id is given) and closes the page with it.
class PhotoPreviewPage : public QWidget {
    Q_OBJECT
public:
    struct Args {
        std::optional<QString> imageUrl;  // none: the placeholder
        QString heroTag;
        std::optional<int> stockId;        // none: view only
        std::optional<int> stockTakingId;  // none: no list is told
    };

    explicit PhotoPreviewPage(Args args, QWidget* parent = nullptr);

    bool isUploading() const { return uploading_; }
    const Args& args() const { return args_; }

    QCoro::Task<> showImageSourceSheet();
    QCoro::Task<> pickAndUploadImage(plugins::ImagePicker::Source source);

    QAbstractButton* closeButton() const { return close_; }
    QAbstractButton* uploadButton() const { return upload_; }
    QWidget* uploadSpinner() const { return spinnerBox_; }
    QWidget* placeholder() const { return placeholder_; }
    ZoomableImageView* imageView() const { return view_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setUploading(bool uploading);
    void layoutOverlays();
    QCoro::Task<> loadImage(QString url);

    Args args_;
    bool uploading_ = false;
    ZoomableImageView* view_ = nullptr;
    QWidget* placeholder_ = nullptr;
    QAbstractButton* close_ = nullptr;
    QWidget* bottomBar_ = nullptr;
    QAbstractButton* upload_ = nullptr;
    QWidget* spinnerBox_ = nullptr;
};

}  // namespace stocura::stock_list
