/*
 * Paints one RFID row directly, with no child widgets. codeRect and pillRect derive the two areas
 * from the current width, and shownText elides the code to fit. paintEvent then draws the text,
 * the pill and the bottom border from these. A left-button release in the left three quarters
 * passes the full code, not the elided text, to onCopy.
 */
#include "features/audit/ui/widgets/results/unknown_rfid_row.h"

#include <QMouseEvent>
#include <QPainter>

#include "core/utils/responsive_scale.h"

namespace stocura::results {

using namespace scale_literals;

namespace {
const QColor kRfidText{QRgb(0xFF666666)};
const QColor kPillText{QRgb(0xFF616161)};
const QColor kPillBackground{QRgb(0xFFEEEEEE)};
const QColor kRowBorder{QRgb(0xFFEEEEEE)};
const QString kPill = QStringLiteral("Unknown");

QFont pillFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(qRound(12_sp));
    return font;
}
}  // namespace

UnknownRfidRow::UnknownRfidRow(QString rfid, std::function<void(const QString&)> onCopy, QWidget* parent)
    : QWidget(parent), rfid_(std::move(rfid)), onCopy_(std::move(onCopy)) {
    setObjectName(QStringLiteral("UnknownRfidRow"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QFont UnknownRfidRow::codeFont() const {
    QFont font = this->font();
    font.setPixelSize(qRound(14_sp));
    return font;
}

// The height is fixed at 48 h, and the width hint just follows the current width.
QSize UnknownRfidRow::sizeHint() const { return {width(), qRound(48_h)}; }

// The code area is the left three quarters less an 8 w gap, floored at 0. At width 400 with 8_w as
// 8, it is 292 wide.
QRect UnknownRfidRow::codeRect() const { return {0, 0, std::max(0, width() * 3 / 4 - qRound(8_w)), height()}; }

QRect UnknownRfidRow::pillRect() const {
    const QFontMetrics fm(pillFont(font()));
    const int pw = fm.horizontalAdvance(kPill) + qRound(2 * 10_w);
    const int ph = fm.height() + qRound(2 * 4_h);
    // The pill is right-aligned and vertically centred, sized from the "Unknown" text plus 10 w
    // and 4 h of padding per side.
    return {width() - pw, height() / 2 - ph / 2, pw, ph};
}

QString UnknownRfidRow::shownText() const {
    return QFontMetrics(codeFont()).elidedText(rfid_, Qt::ElideMiddle, codeRect().width());
}

void UnknownRfidRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(codeFont());
    p.setPen(kRfidText);
    // Drawn as plain text: a code is never markup.
    p.drawText(codeRect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
    const QRectF pill = pillRect();
    p.setPen(Qt::NoPen);
    p.setBrush(kPillBackground);
    p.drawRoundedRect(pill, pill.height() / 2.0, pill.height() / 2.0);
    p.setFont(pillFont(font()));
    p.setPen(kPillText);
    p.drawText(pill, Qt::AlignCenter, kPill);
    p.setPen(QPen(kRowBorder, 1));
    p.drawLine(QPoint(0, height() - 1), QPoint(width(), height() - 1));
}

void UnknownRfidRow::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // The tap zone uses the same three-quarter split as codeRect but without the 8 w gap, so a
    // click in that gap still copies.
    if (event->button() == Qt::LeftButton && rect().contains(pos) && pos.x() < width() * 3 / 4 && onCopy_) {
        onCopy_(rfid_);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace stocura::results
