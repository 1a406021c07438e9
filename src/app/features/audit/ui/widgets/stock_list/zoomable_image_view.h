#pragma once

#include <QGraphicsView>
#include <QImage>

class QGraphicsPixmapItem;

namespace stocura::stock_list {

// A picture that can be zoomed (wheel, pinch) and dragged over a black
// backdrop: the smallest scale shows the whole picture, the largest is twice
// the scale at which it just covers the view.
class ZoomableImageView : public QGraphicsView {
    Q_OBJECT
public:
    explicit ZoomableImageView(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    bool hasImage() const { return !image_.isNull(); }
    double scaleFactor() const { return scale_; }
    double minScale() const;
    double maxScale() const;
    // Sets the scale (clamped) around the view's centre.
    void zoomTo(double scale);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void applyScale();

    QImage image_;
    QGraphicsPixmapItem* item_ = nullptr;
    double scale_ = 1.0;
    bool fitted_ = true;  // follows the view's size until the user zooms
};

}  // namespace stocura::stock_list
