#pragma once

#include <QAbstractButton>
#include <QPixmap>

#include <functional>

namespace stocura::results {

// An entry of the results page's view selector: an icon (or a short text)
// in a rounded box, white on blue while selected, grey otherwise.
class FilterButton : public QAbstractButton {
    Q_OBJECT
public:
    static inline const QColor kSelected{QRgb(0xFF2196F3)};
    static inline const QColor kIdle{QRgb(0xFF757575)};

    // `icon` draws the entry's picture in a colour and size.
    using IconPainter = std::function<void(QPainter&, const QRectF&, const QColor&)>;

    FilterButton(IconPainter icon, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);

    bool isSelected() const { return selected_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IconPainter icon_;
    bool selected_;
};

}  // namespace stocura::results
