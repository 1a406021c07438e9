#pragma once

#include <QWidget>

#include <optional>

namespace stocura::results {

// A status as a coloured pill: the upper-cased status (or fallback, or
// "UNKNOWN") in the status colour on that colour at 10 %.
class StatusBadgeWidget : public QWidget {
    Q_OBJECT
public:
    StatusBadgeWidget(std::optional<QString> status, std::optional<QString> fallback, QWidget* parent = nullptr);

    QString text() const { return text_; }
    QColor color() const { return color_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont font_;
    QString text_;
    QColor color_;
};

}  // namespace stocura::results
