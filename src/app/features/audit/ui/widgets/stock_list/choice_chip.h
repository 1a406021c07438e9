#pragma once

#include <QAbstractButton>

namespace stocura::stock_list {

// A rounded, checkable chip with a one-line label cut with an ellipsis.
class ChoiceChip : public QAbstractButton {
    Q_OBJECT
public:
    ChoiceChip(const QString& label, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // The widest a chip may be before its label is cut.
    void setMaxLabelWidth(int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int maxLabelWidth_ = 240;
};

// A grey placeholder chip shown while the options load.
QWidget* placeholderChip(QWidget* parent = nullptr);

}  // namespace stocura::stock_list
