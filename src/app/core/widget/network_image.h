#pragma once

#include <QImage>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <qcoro/qcorotask.h>
#include <memory>

#include "core/utils/image_loader.h"

namespace stocura {

// Shows `placeholder` while the image loads, then the image (covering the
// widget, cropped to its shape) or `error` when it fails. The load starts
// when the widget is first shown (widgets never shown fetch nothing) and
// asks the loader for an image the size of the widget.
class NetworkImage : public QWidget {
    Q_OBJECT
public:
    enum class Status { Loading, Loaded, Failed };

    NetworkImage(QUrl url, QWidget* placeholder, QWidget* error, QWidget* parent = nullptr);
    Status status() const { return status_; }
    const QImage& image() const { return image_; }

signals:
    void statusChanged(Status status);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setStatus(Status status);
    QCoro::Task<> load(QUrl url, QSize size);

    QPointer<QWidget> placeholder_;
    QPointer<QWidget> error_;
    QUrl url_;
    bool started_ = false;
    QImage image_;
    Status status_ = Status::Loading;
};

}  // namespace stocura
