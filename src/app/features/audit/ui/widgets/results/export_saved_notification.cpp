/*
 * Builds a clickable card that announces a saved export. It holds a tinted tick box, a bold title
 * over a smaller hint line, and a forward arrow, all in one row over a white rounded background
 * with a soft drop shadow. The constructor builds the whole widget tree once. paintEvent only
 * fills the rounded shape behind it, and mouseReleaseEvent runs the stored callback.
 */
#include "features/audit/ui/widgets/results/export_saved_notification.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "core/utils/responsive_scale.h"
#include "features/audit/ui/widgets/results/result_icons.h"

namespace stocura::results {

using namespace scale_literals;

namespace {
const QColor kGreen{QRgb(0xFF159160)};
const QColor kNotificationTitle{QRgb(0xFF2F2F2F)};
const QColor kLine{QRgb(0xFF575757)};
const QColor kNotificationArrow{QRgb(0xFF7F7F7F)};

// Makes a label in the given colour. Semibold lines get the 15_sp size and DemiBold weight; the
// others get 13_sp at the font's own weight. The colour goes through the palette's WindowText
// role.
QLabel* line(const QString& text, QColor color, bool semibold, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPixelSize(qRound(semibold ? 15_sp : 13_sp));
    if (semibold) font.setWeight(QFont::DemiBold);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    return label;
}

// The tick on a square of the same green at 10 %.
class TickBox : public QWidget {
public:
    explicit TickBox(QWidget* parent) : QWidget(parent) { setFixedSize(qRound(40_r), qRound(40_r)); }

protected:
    // Fills the whole 40_r square with the green at 10 % alpha, then centres the 24_r tick icon.
    // At a scale of 1 that leaves (40 - 24) / 2 = 8 px on each side.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor tint = kGreen;
        tint.setAlphaF(0.1f);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawRoundedRect(QRectF(rect()), 8_r, 8_r);
        const int side = qRound(24_r);
        p.drawPixmap((width() - side) / 2, (height() - side) / 2,
                     resultIcon(ResultIcon::checkCircle, {side, side}, kGreen, devicePixelRatioF()));
    }
};
}  // namespace

ExportSavedNotification::ExportSavedNotification(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("ExportSavedNotification"));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(qRound(16_w), qRound(14_h), qRound(16_w), qRound(14_h));
    row->setSpacing(qRound(12_w));
    row->addWidget(new TickBox(this));
    auto* texts = new QVBoxLayout();
    texts->setSpacing(qRound(2_h));
    texts->addWidget(line(QStringLiteral("Export saved successfully"), kNotificationTitle, true, this));
    texts->addWidget(line(QStringLiteral("Tap to open saved file"), kLine, false, this));
    // Stretch 1 gives the text column all spare width, which keeps the arrow against the right
    // margin.
    row->addLayout(texts, 1);
    auto* arrow = new QLabel(this);
    const int side = qRound(20_r);
    arrow->setPixmap(resultIcon(ResultIcon::arrowForward, {side, side}, kNotificationArrow, devicePixelRatioF()));
    row->addWidget(arrow);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 40));
    setGraphicsEffect(shadow);
}

void ExportSavedNotification::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()), 12_r, 12_r);
}

void ExportSavedNotification::mouseReleaseEvent(QMouseEvent* event) {
    // Fires only for a left button released inside the card, so pressing and dragging off it
    // cancels the tap. An empty callback is skipped.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

}  // namespace stocura::results
