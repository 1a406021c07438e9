#include "features/auth/ui/widgets/otp_code_field.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>

#include "core/theme/app_style.h"
#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"

namespace stocura {

namespace {
QString digitsOf(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) out += c;
    return out.left(OtpCodeField::kLength);
}
constexpr double kCellSize = 44;
// A filled cell is tinted with the primary colour.
const QColor kFilledCell{QRgb(0xFFF5F8FF)};
double cellSize() { return ResponsiveNum::r(kCellSize); }
double gap() { return ResponsiveNum::w(AppSpacing::s); }
}  // namespace

OtpCodeField::OtpCodeField(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("otpField"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void OtpCodeField::setText(const QString& text) {
    const QString next = digitsOf(text);
    if (next == text_) return;
    text_ = next;
    update();
    emit textChanged(text_);
}

QSize OtpCodeField::sizeHint() const {
    return {static_cast<int>(kLength * cellSize() + (kLength - 1) * gap() + 2), static_cast<int>(cellSize() + 2)};
}

void OtpCodeField::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        setText(digitsOf(QGuiApplication::clipboard()->text()));
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
        if (!text_.isEmpty()) setText(text_.left(text_.size() - 1));
        return;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        emit submitted();
        return;
    default:
        break;
    }
    const QString typed = digitsOf(event->text());
    if (!typed.isEmpty()) {
        if (text_.size() < kLength) setText(text_ + typed);
        return;
    }
    QWidget::keyPressEvent(event);
}

void OtpCodeField::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

void OtpCodeField::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void OtpCodeField::focusOutEvent(QFocusEvent* event) {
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
    const int active = std::min<int>(text_.size(), kLength - 1);
    for (int i = 0; i < kLength; ++i) {
        const QRectF cell(left + i * (size + gap()), 1, size, size);
        const bool current = hasFocus() && i == active;
        painter.setPen(QPen(current ? AppColors::primary : AppColors::track, current ? 2.0 : 1.0));
        painter.setBrush(i < text_.size() ? kFilledCell : AppColors::surface);
        painter.drawRoundedRect(cell, ResponsiveNum::r(AppSpacing::s), ResponsiveNum::r(AppSpacing::s));
        if (i < text_.size()) {
            painter.setPen(AppColors::textDark);
            painter.drawText(cell, Qt::AlignCenter, text_.mid(i, 1));
        }
    }
}

}  // namespace stocura
