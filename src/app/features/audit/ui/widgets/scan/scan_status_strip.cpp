/*
 * Draws a rounded grey strip holding a picture, a rich-text status and a right-aligned count. The
 * status takes either a bold-plus-grey pair or a red error. Every text is passed through span(),
 * which escapes it and wraps it in coloured HTML. Plain copies are kept in statusText_ and
 * countText_.
 */
#include "features/audit/ui/widgets/scan/scan_status_strip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "core/theme/app_style.h"
#include "core/theme/light_theme.h"
#include "core/widget/page_layout.h"
#include "core/widget/plain_text.h"
#include "core/widget/text_label.h"

namespace stocura {

namespace {

// The strip is a light shade of the theme's track grey.
const QColor kStripColor = AppColors::track.lighter(106);

// For example, span("3", dark, true) gives a span with the colour's "#rrggbb" name and font-weight
// 700. Escaping makes a "<" in the text show as a character, not markup.
QString span(const QString& text, const QColor& color, bool bold) {
    return QStringLiteral("<span style=\"color:%1;%2\">%3</span>")
        .arg(color.name(), bold ? QStringLiteral("font-weight:700;") : QString(), text.toHtmlEscaped());
}

}  // namespace

ScanStatusStrip::ScanStatusStrip(QWidget* picture, const QString& countCaption, QWidget* parent)
    : QWidget(parent), countCaption_(countCaption) {
    setObjectName(QStringLiteral("ScanStatusStrip"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(scaledW(AppSpacing::m), scaledH(AppSpacing::s), scaledW(AppSpacing::m),
                            scaledH(AppSpacing::s));
    row->setSpacing(scaledW(AppSpacing::s));
    // The caller's picture becomes a child of the strip, so the strip owns it.
    picture->setParent(this);
    picture->setFixedSize(squareW(28));
    row->addWidget(picture);
    status_ = textLabel(QString(), TextStyle::bodyMedium, {.wrap = false}, this);
    status_->setObjectName(QStringLiteral("ScanStatusText"));
    status_->setTextFormat(Qt::RichText);
    // An error may take two lines; the status texts take one.
    status_->setWordWrap(true);
    // An Ignored horizontal policy lets the status shrink, so the count keeps its room.
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Minimum);
    row->addWidget(status_, 1);
    count_ = textLabel(QString(), TextStyle::bodyMedium,
                       {.alignment = Qt::AlignRight | Qt::AlignVCenter, .wrap = false}, this);
    count_->setObjectName(QStringLiteral("ScanCountText"));
    count_->setTextFormat(Qt::RichText);
    row->addWidget(count_);
    // Asks for a count of zero; setCount changes the label only when the number differs from
    // shownCount_.
    setCount(0);
}

void ScanStatusStrip::setStatus(const QString& bold, const QString& grey) {
    // The plain copy joins both parts with nothing between them.
    statusText_ = bold + grey;
    status_->setText(span(bold, AppColors::textDark, true) + span(grey, AppColors::textMuted, false));
    // Clears any tooltip a previous error set.
    status_->setToolTip(QString());
}

void ScanStatusStrip::setError(const QString& text) {
    statusText_ = text;
    status_->setText(span(text, AppColors::error, true));
    // The full error also goes into the tooltip, in case two lines cut it short.
    status_->setToolTip(plainToolTip(text));
}

void ScanStatusStrip::setCount(std::size_t count) {
    // A repeated count skips rebuilding the HTML, since the follower sets the count on every draw.
    if (count == shownCount_) return;
    shownCount_ = count;
    countText_ = QString::number(count) + countCaption_;
    count_->setText(span(QString::number(count), AppColors::textDark, true) +
                    span(countCaption_, AppColors::textMuted, false));
}

void ScanStatusStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kStripColor);
    const double radius = scaledR(AppRadius::card);
    // Fills the whole rect as a rounded rect with the card radius; with no pen there is no border.
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

}  // namespace stocura
