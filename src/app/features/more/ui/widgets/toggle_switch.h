#pragma once

#include <QAbstractButton>

namespace stocura {

// An on/off switch: a checkable button drawn as a track with a thumb.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace stocura
