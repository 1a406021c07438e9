#pragma once

#include <QWidget>

class QVariantAnimation;

namespace stocura::results {

// The grey down-arrow of a result row; turned half a turn (pointing up)
// while its row is open, turning over 200 ms.
class ExpandArrow : public QWidget {
    Q_OBJECT
public:
    explicit ExpandArrow(bool up = false, QWidget* parent = nullptr);

    bool pointsUp() const { return up_; }
    void setPointsUp(bool up);
    double turns() const { return turns_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool up_;
    double turns_;
    QVariantAnimation* turn_ = nullptr;
};

}  // namespace stocura::results
