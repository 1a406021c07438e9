/*
 * Paints six cells that take only digits, keeping the code in text_ and a position in cursor_.
 * Every change goes through edit(), which clamps the cursor, repaints, and emits textChanged only
 * when the digits really differ. Keys, mouse presses and paste are all turned into edit() calls.
 * paintEvent draws the row centred across the widget's width and rings the cursor's cell only
 * while the widget has focus. cellAt uses the same centring so that a click lands on the cell
 * drawn there.
 */
#include "features/auth/ui/widgets/otp_code_field.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "core/theme/app_style.h"
#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"

namespace stocura {

namespace {
// Keeps only ASCII 0-9 and cuts to kLength, so "12-34 5678" becomes "123456".
QString digitsOf(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out += c;
    return out.left(OtpCodeField::kLength);
}
constexpr double kCellSize = 44;
// A filled cell is tinted with the primary colour.
const QColor kFilledCell{QRgb(0xFFF5F8FF)};
// Both sizes are scaled on each call rather than cached, so paint, hit-testing and sizeHint always
// agree.
double cellSize() { return ResponsiveNum::r(kCellSize); }
double gap() { return ResponsiveNum::w(AppSpacing::s); }
}  // namespace

OtpCodeField::OtpCodeField(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("otpField"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    // With input methods off, typed digits arrive as key events that keyPressEvent handles.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void OtpCodeField::setText(const QString& text) {
    const QString next = digitsOf(text);
    // The cursor goes to next.size(), just after the last digit; for a full code that is 6.
    edit(next, static_cast<int>(next.size()));
}

void OtpCodeField::edit(const QString& text, int cursor) {
    // The cursor is kept within 0 to text.size(): for text "123", -1 becomes 0 and 4 becomes 3.
    cursor_ = std::clamp(cursor, 0, static_cast<int>(text.size()));
    update();
    // A cursor-only move still repaints above, but emits nothing.
    if (text == text_) return;
    text_ = text;
    emit textChanged(text_);
}

// cursor_ reaches 6 on a full code, so the ring then stays on the last cell.
int OtpCodeField::cursorCell() const { return std::min(cursor_, kLength - 1); }

QSize OtpCodeField::sizeHint() const {
    // The extra 2 pixels hold the 1-pixel margin the cells are drawn with, since they start at y =
    // 1.
    return {static_cast<int>(kLength * cellSize() + (kLength - 1) * gap() + 2), static_cast<int>(cellSize() + 2)};
}

void OtpCodeField::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        // A paste replaces the whole code rather than inserting at the cursor.
        setText(digitsOf(QGuiApplication::clipboard()->text()));
        return;
    }
    const int size = static_cast<int>(text_.size());
    switch (event->key()) {
    case Qt::Key_Left:
        edit(text_, cursor_ - 1);
        return;
    case Qt::Key_Right:
        edit(text_, cursor_ + 1);
        return;
    case Qt::Key_Home:
        edit(text_, 0);
        return;
    case Qt::Key_End:
        edit(text_, size);
        return;
    case Qt::Key_Backspace:
        // Removes the digit before the cursor: "1234" with the cursor at 2 becomes "134" with the
        // cursor at 1.
        if (cursor_ > 0) edit(QString(text_).remove(cursor_ - 1, 1), cursor_ - 1);
        return;
    case Qt::Key_Delete:
        // Removes the digit under the cursor and leaves the cursor where it is.
        if (cursor_ < size) edit(QString(text_).remove(cursor_, 1), cursor_);
        return;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        emit submitted();
        return;
    default:
        break;
    }
    // Only the first digit of the event's text is used. With "1234" and the cursor at 1, typing 9
    // gives "1934" with the cursor at 2. With "12" and the cursor at 2, it gives "129".
    const QString typed = digitsOf(event->text());
    if (!typed.isEmpty()) {
        // A full code with the cursor after it takes nothing more.
        if (cursor_ < size)
            edit(QString(text_).replace(cursor_, 1, typed.at(0)), cursor_ + 1);
        else if (size < kLength)
            edit(text_ + typed.at(0), cursor_ + 1);
        // A digit key is consumed even when a full code leaves it nowhere to go.
        return;
    }
    // Keys that are neither handled nor digits go to the base class, so they can reach the parent.
    QWidget::keyPressEvent(event);
}

int OtpCodeField::cellAt(double x) const {
    const double size = cellSize();
    const double total = kLength * size + (kLength - 1) * gap();
    // Centres the row the same way paintEvent does; any change to the spacing must be made in both
    // places.
    const double left = (width() - total) / 2.0;
    // A press in a gap counts for the cell on its left.
    const int cell = static_cast<int>(std::floor((x - left) / (size + gap())));
    // Presses left of the first cell or right of the last clamp to cells 0 and 5. With cells 44
    // wide, gaps 8 and left 10, x = 70 gives floor(60 / 52) = 1.
    return std::clamp(cell, 0, kLength - 1);
}

void OtpCodeField::mousePressEvent(QMouseEvent* event) {
    // edit() clamps the clicked cell to the digit count: with "12", a click on cell 5 puts the
    // cursor at 2.
    if (event->button() == Qt::LeftButton) edit(text_, cellAt(event->position().x()));
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void OtpCodeField::focusInEvent(QFocusEvent* event) {
    // From the keyboard the cursor starts on the first empty cell; a click
    // has put it on its cell already.
    if (event->reason() != Qt::MouseFocusReason) cursor_ = static_cast<int>(text_.size());
    update();
    QWidget::focusInEvent(event);
}

void OtpCodeField::focusOutEvent(QFocusEvent* event) {
    // Repaints so the focus ring on the cursor's cell disappears.
    update();
    QWidget::focusOutEvent(event);
}

void OtpCodeField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double size = cellSize();
    const double total = kLength * size + (kLength - 1) * gap();
    const double left = (width() - total) / 2.0;
    painter.setFont(textFont(TextStyle::titleLarge, QFont::DemiBold));
    const int active = cursorCell();
    for (int i = 0; i < kLength; ++i) {
        const QRectF cell(left + i * (size + gap()), 1, size, size);
        // Without focus no cell is ringed, and every cell gets the 1-pixel track border.
        const bool current = hasFocus() && i == active;
        painter.setPen(QPen(current ? AppColors::primary : AppColors::track, current ? 2.0 : 1.0));
        // Cells holding a digit are tinted, and empty ones get the surface colour.
        painter.setBrush(i < text_.size() ? kFilledCell : AppColors::surface);
        painter.drawRoundedRect(cell, ResponsiveNum::r(AppSpacing::s), ResponsiveNum::r(AppSpacing::s));
        if (i < text_.size()) {
            painter.setPen(AppColors::textDark);
            painter.drawText(cell, Qt::AlignCenter, text_.mid(i, 1));
        }
    }
}

}  // namespace stocura
