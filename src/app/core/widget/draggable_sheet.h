#pragma once

#include <QWidget>

#include <optional>

namespace stocura {

// Content of a scroll-controlled modal sheet whose height is a fraction of
// the navigator's height: it opens at `initialChildSize`, can be dragged (on
// its free area) between `minChildSize` and `maxChildSize`, and asks to be
// dismissed when it is let go below `minChildSize`.
class DraggableSheet : public QWidget {
    Q_OBJECT
public:
    struct Options {
        double initialChildSize = 0.5;
        double minChildSize = 0.25;
        double maxChildSize = 1.0;
    };

    DraggableSheet(QWidget* content, Options options, QWidget* parent = nullptr);

    double extent() const { return extent_; }
    const Options& options() const { return options_; }
    QWidget* content() const { return content_; }

    // Moves the sheet's top by dy pixels of a navigator `height` high.
    void dragBy(double dy, int height);
    void endDrag();

signals:
    void extentChanged(double extent);
    void dismissRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* content_;
    Options options_;
    double extent_;
    bool belowMin_ = false;
    std::optional<double> lastY_;
};

}  // namespace stocura
