#pragma once

#include <QBuffer>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <memory>

class QMovie;

namespace stocura {

// One picture of the application's assets, scaled to fit inside the widget
// (whole picture, aspect kept, centred), optionally clipped to rounded
// corners. An animated picture (GIF) plays through QMovie, in a loop, while
// the widget is shown. A missing or broken asset draws nothing.
class AssetImage : public QWidget {
    Q_OBJECT
public:
    struct Options {
        double radius = 0;    // already scaled
        QColor background{};  // drawn behind the picture inside the rounded box; invalid: none
    };

    AssetImage(const QString& key, Options options, QWidget* parent = nullptr);
    explicit AssetImage(const QString& key, QWidget* parent = nullptr) : AssetImage(key, Options{}, parent) {}
    ~AssetImage() override;

    bool isLoaded() const { return !frame_.isNull(); }
    // The picture's own size in pixels; empty when nothing loaded.
    QSize pictureSize() const { return frame_.size(); }
    bool isAnimated() const { return movie_ != nullptr; }
    QMovie* movie() const { return movie_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    Options options_;
    QImage frame_;
    QBuffer buffer_;
    QMovie* movie_ = nullptr;
};

}  // namespace stocura
