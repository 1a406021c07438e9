/*
 * Lays out the widget's text at a given width into at most `maxLines_` lines and paints them.
 * heightForWidth and paintEvent both call linesFor, so the height a layout reserves and the lines
 * drawn come from the same wrapping. Each newline-separated paragraph is wrapped on its own with
 * QTextLayout. The line that reaches the limit takes the rest of its paragraph, elided at the
 * width when more text follows.
 */
#include "features/my_account/ui/widgets/elided_text.h"

#include <QPainter>
#include <QTextLayout>

#include "core/widget/page_layout.h"
#include "features/my_account/ui/widgets/account_page_frame.h"

namespace stocura::account {

ElidedText::ElidedText(const QString& text, int maxLines, double fontSize, QFont::Weight weight, QColor color,
                       QWidget* parent)
    : QWidget(parent), text_(text), maxLines_(maxLines), color_(color) {
    QFont f = font();
    f.setPixelSize(scaledSp(fontSize));
    f.setWeight(weight);
    setFont(f);
    // The height-for-width flag makes layouts ask heightForWidth, so the widget grows with its
    // wrapped line count.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QStringList ElidedText::linesFor(int width) const {
    QStringList out;
    // Empty text or a width of zero or less gives no lines; heightForWidth still reserves one line
    // for that case.
    if (text_.isEmpty() || width <= 0) return out;
    const QFontMetrics metrics(font());
    const QStringList paragraphs = text_.split(QLatin1Char('\n'));
    // A word longer than the line is broken, not run past the edge.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        QTextLayout layout(paragraphs[p], font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(width);
            // Only the line that makes the count equal `maxLines_` stops the wrapping; a
            // `maxLines_` of zero or less never matches, so every line is kept.
            if (out.size() + 1 == maxLines_) {
                const QString rest = paragraphs[p].mid(line.textStart());
                // More text is left when this line ends before its paragraph does or another
                // paragraph follows. For example, with two lines and "a\nb\nc", the second line is
                // "b" and the third paragraph remains, so it becomes "b …".
                const bool more =
                    line.textStart() + line.textLength() < paragraphs[p].size() || p + 1 < paragraphs.size();
                // " …" is appended before eliding, so a rest that fits still ends with the
                // ellipsis, and one that does not is cut by elidedText with its own ellipsis.
                out << (more ? metrics.elidedText(rest + QStringLiteral(" …"), Qt::ElideRight, width) : rest);
                layout.endLayout();
                return out;
            }
            out << paragraphs[p].mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        // An empty paragraph still adds an entry, so consecutive newlines take up a line of
        // height.
        if (paragraphs[p].isEmpty()) out << QString();
    }
    return out;
}

int ElidedText::heightForWidth(int width) const {
    // At least one line, so empty text keeps one line of height.
    const int lines = std::max<qsizetype>(1, linesFor(width).size());
    return lines * QFontMetrics(font()).lineSpacing();
}

QSize ElidedText::sizeHint() const {
    const QFontMetrics metrics(font());
    // The width hint is the unwrapped text width capped at scaledW(120), with a single line of
    // height; the real height comes from heightForWidth.
    return {std::min(metrics.horizontalAdvance(text_), scaledW(120)), metrics.lineSpacing()};
}

QSize ElidedText::minimumSizeHint() const { return {0, QFontMetrics(font()).lineSpacing()}; }

void ElidedText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(color_);
    const int spacing = QFontMetrics(font()).lineSpacing();
    int y = 0;
    // Each line gets a row of lineSpacing from the top, matching heightForWidth's line count times
    // spacing.
    for (const QString& line : linesFor(width())) {
        painter.drawText(QRect(0, y, width(), spacing), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += spacing;
    }
}

}  // namespace stocura::account
