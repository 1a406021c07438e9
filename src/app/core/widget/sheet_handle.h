#pragma once

#include <QColor>
#include <QWidget>

namespace stocura {

// The small rounded grabber bar at the top of a sheet, centred in its row.
class SheetHandle : public QWidget {
    Q_OBJECT
public:
    // Size in design units (converted with w and h).
    SheetHandle(double width = 40, double height = 4, QColor color = QColor(0xFFE0E0E0), QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize bar_;
    QColor color_;
};

}  // namespace stocura
