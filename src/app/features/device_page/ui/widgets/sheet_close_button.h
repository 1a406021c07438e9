#pragma once

#include <QToolButton>

namespace stocura {

// The close icon ("assets/svgs/Close.svg") at the top right of the device
// page's sheets.
class SheetCloseButton : public QToolButton {
    Q_OBJECT
public:
    explicit SheetCloseButton(QWidget* parent = nullptr);
};

}  // namespace stocura
