#include "features/audit/ui/widgets/results/stock_card_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

#include "core/utils/responsive_scale.h"
#include "core/widget/network_image.h"
#include "features/audit/ui/widgets/results/result_card_rules.h"

namespace stocura::results::stock_card_parts {

using namespace scale_literals;

namespace {

// A rounded light-grey square with a grey picture outline: the default
// picture of a stock without an image.
class DefaultPicture : public QWidget {
public:
    explicit DefaultPicture(QColor background, QWidget* parent = nullptr) : QWidget(parent), background_(background) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(background_);
        p.drawRoundedRect(QRectF(rect()), 8_r, 8_r);
        if (background_ == QColor(QRgb(0xFFEEEEEE))) return;  // the loading placeholder
        const QRectF frame = QRectF(rect()).adjusted(width() * 0.3, height() * 0.32, -width() * 0.3, -height() * 0.32);
        p.setPen(QPen(QColor(QRgb(0xFF9E9E9E)), 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(frame, 2, 2);
        QPainterPath hills;
        hills.moveTo(frame.left(), frame.bottom());
        hills.lineTo(frame.left() + frame.width() * 0.4, frame.top() + frame.height() * 0.45);
        hills.lineTo(frame.left() + frame.width() * 0.65, frame.top() + frame.height() * 0.7);
        hills.lineTo(frame.left() + frame.width() * 0.8, frame.top() + frame.height() * 0.55);
        hills.lineTo(frame.right(), frame.bottom());
        p.drawPath(hills);
        p.drawEllipse(QPointF(frame.left() + frame.width() * 0.72, frame.top() + frame.height() * 0.28), 1.6, 1.6);
    }

private:
    QColor background_;
};

}  // namespace

QWidget* thumbnail(const std::optional<QString>& image, QWidget* parent) {
    const QSize side(qRound(72_r), qRound(72_r));
    QWidget* out = nullptr;
    if (image && image->startsWith(QLatin1String("http"))) {
        out = new NetworkImage(QUrl(*image), new DefaultPicture(QColor(QRgb(0xFFEEEEEE))),
                               new DefaultPicture(QColor(QRgb(0xFFF5F5F5))), parent);
    } else {
        out = new DefaultPicture(QColor(QRgb(0xFFF5F5F5)), parent);
    }
    out->setObjectName(QStringLiteral("StockImage"));
    out->setFixedSize(side);
    return out;
}

QWidget* keyValueRow(const QString& label, const json::Json& value, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("KeyValueRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, qRound(2_h), 0, qRound(2_h));
    layout->setSpacing(qRound(8_w));
    auto* name = new QLabel(row);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    const int labelWidth = qRound(86_w);
    name->setFixedWidth(labelWidth);
    name->setText(QFontMetrics(bold).elidedText(label + QLatin1Char(':'), Qt::ElideRight, labelWidth));
    name->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QString text = value.is_null() || (value.is_string() && card_rules::valueText(value).trimmed().isEmpty())
                             ? QStringLiteral("—")
                             : card_rules::valueText(value);
    auto* shown = new QLabel(text, row);
    shown->setWordWrap(true);
    shown->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(name, 0, Qt::AlignTop);
    layout->addWidget(shown, 1);
    return row;
}

}  // namespace stocura::results::stock_card_parts
