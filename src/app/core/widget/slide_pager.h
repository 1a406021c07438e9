#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

class QEasingCurve;
class QVariantAnimation;

namespace stocura {

class PageController;

// Pages side by side, each as wide as the pager, one shown at a time. The
// user moves between them with a horizontal mouse drag, the wheel, or the
// Left/Right keys; a PageController moves them from a holder. Every change
// of the page nearest to the view (also half-way through a move) is
// reported through pageChanged; the controller's page is where a new pager
// starts.
class SlidePager : public QWidget {
    Q_OBJECT
public:
    SlidePager(std::vector<QWidget*> pages, PageController& controller, QWidget* parent = nullptr);
    ~SlidePager() override;

    int count() const { return static_cast<int>(pages_.size()); }
    // The page nearest to the view.
    int currentPage() const;
    double position() const { return position_; }
    QWidget* page(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
    bool userCanSwipe() const { return userCanSwipe_; }
    void setUserCanSwipe(bool can) { userCanSwipe_ = can; }

    // Moves by one page (what the keys and the wheel do); no-op at the ends.
    void next();
    void previous();
    // `durationMs` 0, or animations turned off: jumps.
    void moveTo(int page, int durationMs);

signals:
    void pageChanged(int page);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setPosition(double position);
    void layoutPages();
    int target() const;

    std::vector<QWidget*> pages_;
    PageController& controller_;
    double position_ = 0;
    int reported_ = 0;
    int animationTarget_ = -1;
    QVariantAnimation* animation_;
    bool userCanSwipe_ = true;
    // Drag state.
    bool dragging_ = false;
    double dragStartX_ = 0;
    double dragStartPosition_ = 0;
    int wheelAccumulator_ = 0;
};

// The "ease" curve of page moves (cubic 0.25, 0.1, 0.25, 1.0).
QEasingCurve easeCurve();

}  // namespace stocura
