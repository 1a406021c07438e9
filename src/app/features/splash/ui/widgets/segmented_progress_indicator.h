#pragma once

#include <QColor>
#include <QWidget>

#include <vector>

class QVariantAnimation;

namespace stocura {

// One rounded segment per step in a row of equal widths; the segments up
// to and including the current index take the primary colour, the later
// ones the track colour. A change of colour is animated over 200 ms.
class SegmentedProgressIndicator : public QWidget {
    Q_OBJECT
public:
    SegmentedProgressIndicator(int count, int index, QWidget* parent = nullptr);

    int count() const { return static_cast<int>(fill_.size()); }
    int index() const { return index_; }
    void setIndex(int index);
    // The colour segment `i` is drawn in now.
    QColor segmentColor(int i) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int index_;
    std::vector<double> fill_;  // 0: track colour, 1: primary colour
    std::vector<QVariantAnimation*> animations_;
};

}  // namespace stocura
