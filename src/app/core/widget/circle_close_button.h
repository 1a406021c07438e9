#pragma once

#include <QAbstractButton>

namespace stocura {

// A round close button: a light grey disc with a dark cross.
class CircleCloseButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CircleCloseButton(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace stocura
