#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace stocura::account {

// Wrapped text of at most `maxLines` lines; the last line shown ends with
// "…" when text is left over.
class ElidedText : public QWidget {
    Q_OBJECT
public:
    ElidedText(const QString& text, int maxLines, double fontSize, QFont::Weight weight, QColor color,
               QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    // The lines as drawn at the current width.
    QStringList shownLines() const { return linesFor(width()); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList linesFor(int width) const;

    QString text_;
    int maxLines_;
    QColor color_;
};

}  // namespace stocura::account
