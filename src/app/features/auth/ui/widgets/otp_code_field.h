#pragma once

#include <QString>
#include <QWidget>

namespace stocura {

// The one-time-code field of both code pages: six cells, digits only. A
// cursor stands on one cell (focused from the keyboard: the first empty
// one; a click: the cell clicked). Typing writes the cursor's cell and moves
// on, over a digit that is there; Left, Right, Home, End, Backspace and
// Delete move and delete as in a text field; a paste fills the cells from
// the digits of the clipboard text. Its text is the code.
class OtpCodeField : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLength = 6;

    explicit OtpCodeField(QWidget* parent = nullptr);

    QString text() const { return text_; }
    // Puts the cursor after the last digit.
    void setText(const QString& text);
    // The cell the cursor stands on: 0 to the number of digits (at most 5).
    int cursorCell() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void textChanged(const QString& text);
    // Enter or Return pressed.
    void submitted();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void edit(const QString& text, int cursor);
    int cellAt(double x) const;

    QString text_;
    // 0 .. text_.size(): a digit is written at this place.
    int cursor_ = 0;
};

}  // namespace stocura
