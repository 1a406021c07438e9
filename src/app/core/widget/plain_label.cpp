/*
 * Lays out wrapped plain text itself with QTextLayout, which may break inside words, and takes
 * over from QLabel only when that layout actually breaks a word. linesFor computes the lines for a
 * content width and caches them. heightForWidth and paintEvent both go through it, so measuring
 * and painting at one width share one layout. An empty result hands both back to QLabel.
 */
#include "core/widget/plain_label.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>

namespace stocura {

namespace {
// Words up to this many average characters keep the label at least as wide
// as they are, as with QLabel; a longer one is broken when space is short.
constexpr int kWholeWordChars = 16;
}  // namespace

PlainLabel::PlainLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setText(text);
}

int PlainLabel::roomFor(int width) const {
    const QMargins m = contentsMargins();
    // The content width is the widget width less the contents margins and QLabel's margin on each
    // side.
    return width - m.left() - m.right() - 2 * margin();
}

QStringList PlainLabel::linesFor(int room) const {
    if (!wordWrap() || textFormat() != Qt::PlainText || room <= 0 || text().isEmpty()) return {};
    // The cache hits only when width, text and font all match. Lines are stored only when a word
    // was broken, so an unbroken text gets the empty list from the cache as well.
    if (room == cachedRoom_ && text() == cachedText_ && font() == cachedFont_) return cachedLines_;
    cachedRoom_ = room;
    cachedText_ = text();
    cachedFont_ = font();
    cachedLines_.clear();
    QStringList lines;
    bool broken = false;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QStringList paragraphs = text().split(QLatin1Char('\n'));
    for (const QString& paragraph : paragraphs) {
        QTextLayout layout(paragraph, font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(room);
            const QString piece = paragraph.mid(line.textStart(), line.textLength());
            // A line that ends inside a word: the break is ours, not QLabel's.
            const int end = line.textStart() + line.textLength();
            // A word is broken when the line has text, its last character is not a space and the
            // next character of the paragraph is not one either. "abcdef" with room for four
            // characters gives "abcd" and "ef", so it counts.
            if (end < paragraph.size() && !piece.isEmpty() && !piece.back().isSpace() && !paragraph.at(end).isSpace())
                broken = true;
            lines << piece.trimmed();
        }
        layout.endLayout();
        if (paragraph.isEmpty()) lines << QString();
    }
    if (broken) cachedLines_ = lines;
    return cachedLines_;
}

QStringList PlainLabel::brokenLines() const { return linesFor(roomFor(width())); }

int PlainLabel::heightForWidth(int width) const {
    const QStringList lines = linesFor(roomFor(width));
    if (lines.isEmpty()) return QLabel::heightForWidth(width);
    const QMargins m = contentsMargins();
    // The height is the line count times the line spacing, plus the vertical margins: 3 lines at a
    // spacing of 18 with no margins give 54.
    return static_cast<int>(lines.size()) * fontMetrics().lineSpacing() + m.top() + m.bottom() + 2 * margin();
}

QSize PlainLabel::minimumSizeHint() const {
    QSize size = QLabel::minimumSizeHint();
    if (wordWrap() && textFormat() == Qt::PlainText) {
        const QMargins m = contentsMargins();
        // The minimum width is capped at 16 average characters plus the side margins, so a long
        // word no longer widens the label; smaller minimums stay.
        const int cap = fontMetrics().averageCharWidth() * kWholeWordChars + m.left() + m.right() + 2 * margin();
        size.setWidth(std::min(size.width(), cap));
    }
    return size;
}

void PlainLabel::paintEvent(QPaintEvent* event) {
    const QStringList lines = brokenLines();
    if (lines.isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    const QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // The alignment is mirrored for right-to-left layouts before drawing.
    const int flags = static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment()));
    style()->drawItemText(&painter, box, flags, palette(), isEnabled(), lines.join(QLatin1Char('\n')),
                          foregroundRole());
}

}  // namespace stocura
