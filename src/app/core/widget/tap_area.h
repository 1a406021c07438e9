#pragma once

#include <QAbstractButton>

#include <functional>

class QBoxLayout;

namespace stocura {

// A tappable area around any content (a row of an icon and a text, a card):
// the whole area is the target; children do not take the mouse. Enter,
// Return and Space tap it from the keyboard. Draws nothing but a focus frame.
class TapArea : public QAbstractButton {
    Q_OBJECT
public:
    TapArea(QWidget* content, std::function<void()> onTap, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> onTap_;
};

}  // namespace stocura
