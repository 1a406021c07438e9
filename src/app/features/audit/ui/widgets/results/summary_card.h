#pragma once

#include <QColor>
#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;

namespace stocura::results {

// One count of the results page's summary row: the count in its colour
// (with a chevron when it can be tapped) above its label.
class SummaryCard : public QWidget {
    Q_OBJECT
public:
    SummaryCard(std::int64_t count, const QString& label, QColor color, std::function<void()> onTap,
                QWidget* parent = nullptr);

    bool isTappable() const { return static_cast<bool>(onTap_); }
    QString countText() const;
    QColor color() const { return color_; }
    bool hasChevron() const { return chevron_ != nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* count_;
    QLabel* chevron_ = nullptr;
    QColor color_;
    std::function<void()> onTap_;
};

}  // namespace stocura::results
