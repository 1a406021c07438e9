#pragma once

#include <QString>
#include <QWidget>

namespace stocura {

// The one-time-code field of both code pages: six cells, digits only. Typing
// fills the next cell, Backspace steps back, a paste fills the cells from the
// digits of the clipboard text. Its text is the code.
class OtpCodeField : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLength = 6;

    explicit OtpCodeField(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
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
    QString text_;
};

}  // namespace stocura
