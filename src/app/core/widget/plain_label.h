#pragma once

#include <QLabel>
#include <QStringList>

namespace stocura {

// The label plainLabel and textLabel make: plain text, and when it wraps, a
// word longer than its line is broken across lines instead of running past
// both edges (a QLabel only wraps between words). Texts without such a word
// are drawn and measured as by QLabel. Such a word does not make the label
// wider than a short word would.
class PlainLabel : public QLabel {
    Q_OBJECT
public:
    explicit PlainLabel(const QString& text = {}, QWidget* parent = nullptr);

    // The lines as drawn at the current width, when a word is broken; empty
    // when QLabel draws the text itself.
    QStringList brokenLines() const;

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int roomFor(int width) const;
    QStringList linesFor(int room) const;

    // The last layout, so painting and measuring at one width break once.
    mutable QString cachedText_;
    mutable QFont cachedFont_;
    mutable int cachedRoom_ = -1;
    mutable QStringList cachedLines_;
};

}  // namespace stocura
