/*
 * Paints the text elided to the contents width less the margins, while text() keeps the full
 * string. The size hint measures the full text, but the minimum lets layouts shrink it to one
 * ellipsis. When the text is cut and no tool tip is set, the full text is shown as the tool tip.
 */
#include "core/widget/elided_label.h"

#include "core/widget/plain_text.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <QtMath>

namespace stocura {

ElidedLabel::ElidedLabel(const QString& text, Qt::TextElideMode mode, QWidget* parent)
    : QLabel(text, parent), mode_(mode) {
    // Elision here works on one line of plain text, so rich text and wrapping are turned off.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void ElidedLabel::setElideMode(Qt::TextElideMode mode) {
    mode_ = mode;
    // The size hints do not depend on the mode, so a repaint is enough.
    update();
}

QString ElidedLabel::shownText() const {
    // The room is clamped at 0 for very narrow widgets.
    const int room = std::max(0, contentsRect().width() - 2 * margin());
    return fontMetrics().elidedText(text(), mode_, room);
}

QSize ElidedLabel::withMargins(int textWidth) const {
    const QMargins m = contentsMargins();
    return {textWidth + m.left() + m.right() + 2 * margin(),
            fontMetrics().height() + m.top() + m.bottom() + 2 * margin()};
}

// Eliding measures in fractions of a pixel: round up, or the whole text
// would not fit its own size.
int ElidedLabel::fullWidth() const { return qCeil(QFontMetricsF(font()).horizontalAdvance(text())) + 1; }

QSize ElidedLabel::sizeHint() const { return withMargins(fullWidth()); }

QSize ElidedLabel::minimumSizeHint() const {
    const int full = fullWidth();
    // Text narrower than an ellipsis asks for no more than its own width.
    return withMargins(std::min(full, fontMetrics().horizontalAdvance(QChar(0x2026))));
}

bool ElidedLabel::event(QEvent* event) {
    // An explicit tool tip takes precedence. Returning true stops QLabel from handling the event
    // again.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && isElided()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), plainToolTip(text()), this);
        return true;
    }
    return QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    // This uses the same box that shownText measured, so the elided text fits where it is drawn.
    const QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, box, static_cast<int>(alignment()), palette(), isEnabled(), shownText(),
                          foregroundRole());
}

}  // namespace stocura
