/*
 * Builds the sheet frame as a vertical layout. Its top margin leaves room for the handle that
 * paintEvent draws behind it. A header row holds the elided bold title and the close button, and
 * below it sits one body widget that setBody swaps in. The close button calls closeSheet, which
 * removes this frame's route from the nearest Navigator. sheetMessage makes the centred plain-text
 * label that bodies use for errors and empty states.
 */
#include "features/audit/ui/widgets/results/result_sheet_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include "core/routes/navigator.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/elided_label.h"
#include "core/widget/top_rounded_rect.h"
#include "features/audit/ui/widgets/results/result_icons.h"

namespace stocura::results {

using namespace scale_literals;

namespace {
const QColor kHandle{QRgb(0xFFE0E0E0)};  // grey 300
}

ResultSheetFrame::ResultSheetFrame(const QString& title, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ResultSheetFrame"));
    layout_ = new QVBoxLayout(this);
    // Room for the handle: 8 h from the top, 4 h high.
    layout_->setContentsMargins(0, qRound(8_h + 4_h + 8_h), 0, 0);
    layout_->setSpacing(qRound(8_h));

    auto* header = new QHBoxLayout();
    header->setContentsMargins(qRound(16_w), 0, qRound(16_w), 0);
    // A location or group name from the service: plain, one line.
    title_ = new ElidedLabel(title, Qt::ElideRight, this);
    title_->setObjectName(QStringLiteral("SheetTitle"));
    QFont font = title_->font();
    font.setPixelSize(qRound(18_sp));
    font.setWeight(QFont::Bold);
    title_->setFont(font);
    header->addWidget(title_, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("SheetCloseButton"));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    const int side = qRound(24_r);
    // The SVG is rendered at the widget's device pixel ratio so the icon stays sharp on
    // high-density screens.
    close->setIcon(QIcon(assetSvg(QStringLiteral("assets/svgs/Close.svg"), {side, side}, devicePixelRatioF())));
    close->setIconSize({side, side});
    close->setToolTip(QStringLiteral("Close"));
    connect(close, &QToolButton::clicked, this, &ResultSheetFrame::closeSheet);
    close_ = close;
    header->addWidget(close);
    layout_->addLayout(header);
}

void ResultSheetFrame::setBody(QWidget* body) {
    // The old body is deleted before the new one is added, so a second call replaces it instead of
    // stacking. Passing null only removes the body.
    delete body_;
    body_ = body;
    if (body_) layout_->addWidget(body_, 1);
}

void ResultSheetFrame::closeSheet() {
    // With no Navigator found for this widget, closing does nothing.
    if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
}

void ResultSheetFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    fillTopRoundedRect(p, QRectF(rect()), 16_r, Qt::white);
    // The handle is 40 w wide, centred, 8 h from the top and 4 h high, inside the layout's 8 + 4 +
    // 8 h top margin. With 40_w as 40 and a width of 400, it spans x 180 to 220.
    const QRectF handle(width() / 2.0 - 40_w / 2, 8_h, 40_w, 4_h);
    p.setPen(Qt::NoPen);
    p.setBrush(kHandle);
    p.drawRoundedRect(handle, 2_r, 2_r);
}

QWidget* sheetMessage(const QString& text, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("SheetMessage"));
    label->setTextFormat(Qt::PlainText);  // "Error: " lines carry the service's text
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setContentsMargins(qRound(16_w), 0, qRound(16_w), 0);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    return label;
}

}  // namespace stocura::results
