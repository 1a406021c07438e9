#include "core/widget/elided_label.h"

#include <QEvent>
#include <QFontMetrics>

#include <cmath>

namespace stocura {

ElidedLabel::ElidedLabel(const QString& text, Qt::TextElideMode mode, QWidget* parent)
    : QLabel(parent), full_(text), mode_(mode) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    updateShown();
}

void ElidedLabel::setFullText(const QString& text) {
    if (text == full_) return;
    full_ = text;
    updateShown();
    updateGeometry();
}

QSize ElidedLabel::sizeHint() const {
    // Rounded up: a width of exactly the rounded advance can still elide.
    const QFontMetricsF fm(font());
    const QMargins m = contentsMargins();
    return {static_cast<int>(std::ceil(fm.horizontalAdvance(full_))) + 1 + m.left() + m.right() + 2 * margin(),
            static_cast<int>(std::ceil(fm.height())) + m.top() + m.bottom() + 2 * margin()};
}

QSize ElidedLabel::minimumSizeHint() const {
    const QFontMetrics fm(font());
    const QMargins m = contentsMargins();
    return {fm.horizontalAdvance(QChar(0x2026)) + m.left() + m.right(), sizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    updateShown();
}

void ElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) updateShown();
}

void ElidedLabel::updateShown() {
    const int room = std::max(0, contentsRect().width() - 2 * margin());
    const QString shown = QFontMetrics(font()).elidedText(full_, mode_, room);
    if (QLabel::text() != shown) QLabel::setText(shown);
    setToolTip(shown == full_ ? QString() : full_);
}

}  // namespace stocura
