/*
 * Lays out one stock card as a header row (thumbnail, code, RFID, optional arrow) above a content
 * box. That box holds KeyValueWidget rows from otherFields and then the caller's extra widgets.
 * canExpand_ is fixed in the constructor; without fields or extras, neither arrow nor content box
 * exists and the card stays closed. Header taps are found by pairing press and release in this
 * widget's handlers, then toggle. setExpanded shows or hides the content, turns the arrow,
 * repaints the border and emits expandedChanged only on a real change.
 */
#include "features/audit/ui/widgets/stock_list/stock_management_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <utility>

#include "core/widget/asset_icon.h"
#include "core/widget/elided_label.h"
#include "features/audit/ui/widgets/stock_list/key_value_widget.h"
#include "features/audit/ui/widgets/stock_list/stock_card_fields.h"
#include "features/audit/ui/widgets/stock_list/stock_image_widget.h"
#include "features/audit/ui/widgets/stock_list/stock_list_style.h"

namespace stocura::stock_list {

StockManagementCard::StockManagementCard(const StockItem& stock, const std::vector<StockHeader>& headers,
                                         QList<QWidget*> extraChildren, int stockTakingId, QSet<QString> excludedKeys,
                                         bool hideSoldout, bool initiallyExpanded, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("stockManagementCard"));
    const std::vector<CardField> fields = otherFields(stock, excludedKeys, hideSoldout);
    // Both fields and extra widgets count: a card with only extra rows still opens.
    canExpand_ = !fields.empty() || !extraChildren.isEmpty();

    auto* column = new QVBoxLayout(this);
    const int pad = style::w(12);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(0);

    header_ = new QWidget(this);
    header_->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    auto* row = new QHBoxLayout(header_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(style::w(12));
    // Both ids go to the thumbnail, so even a default picture opens the photo page from a card.
    thumbnail_ = new StockImageWidget(stock.coreData.image, StockImageWidget::kSize, StockImageWidget::kSize, stock.id,
                                      stockTakingId, header_);
    row->addWidget(thumbnail_, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(style::h(4));
    // Codes tell stocks apart at either end: one line each, cut in the middle.
    title_ = new ElidedLabel(stock.coreData.code.value_or(QString()), Qt::ElideMiddle, header_);
    title_->setObjectName(QStringLiteral("stockCode"));
    title_->setFont(style::font(16, QFont::DemiBold));
    auto* subtitle = new ElidedLabel(stock.coreData.rfid.value_or(QString()), Qt::ElideMiddle, header_);
    subtitle->setObjectName(QStringLiteral("stockRfid"));
    subtitle->setFont(style::font(13));
    subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(style::kGreyText.name()));
    // The stretches on both sides keep the two text lines vertically centred against the
    // thumbnail.
    texts->addStretch();
    texts->addWidget(title_);
    texts->addWidget(subtitle);
    texts->addStretch();
    row->addLayout(texts, 1);
    if (canExpand_) {
        arrow_ = assetIconLabel(QStringLiteral("assets/svgs/expand_more.svg"), QSize(style::r(22), style::r(22)),
                                style::kGreyText, header_);
        arrow_->setObjectName(QStringLiteral("expandArrow"));
        row->addWidget(arrow_, 0, Qt::AlignVCenter);
        setCursor(Qt::PointingHandCursor);
    }
    column->addWidget(header_);

    if (canExpand_) {
        content_ = new QWidget(this);
        content_->setObjectName(QStringLiteral("cardContent"));
        auto* body = new QVBoxLayout(content_);
        body->setContentsMargins(0, style::h(10), 0, 0);
        body->setSpacing(0);
        for (const auto& [key, value] : fields)
            body->addWidget(new KeyValueWidget(titleCase(key, headers), value, KeyValueWidget::kLabelWidth, content_));
        if (!extraChildren.isEmpty()) {
            body->addSpacing(style::h(8));
            // Adding to this layout reparents the extra widgets into content_, so they are shown
            // and hidden with it.
            for (QWidget* child : extraChildren) body->addWidget(child);
        }
        body->addSpacing(style::h(4));
        column->addWidget(content_);
    }
    // expanded_ starts false, so an expandable card built open emits expandedChanged here, before
    // the caller can connect to it.
    setExpanded(initiallyExpanded);
}

void StockManagementCard::setExpanded(bool expanded) {
    // A card that cannot expand is forced closed whatever is asked.
    const bool next = canExpand_ && expanded;
    // The change is measured against the old state before it is overwritten; a repeated request
    // only refreshes the arrow and repaints.
    const bool changed = next != expanded_;
    expanded_ = next;
    if (content_) content_->setVisible(expanded_);
    if (arrow_) {
        QTransform turn;
        turn.rotate(expanded_ ? 180 : 0);
        // The arrow is rebuilt from the asset at an absolute angle (0 closed, 180 open), so
        // repeated calls never stack rotations.
        arrow_->setPixmap(assetIcon(QStringLiteral("assets/svgs/expand_more.svg"), arrow_->size(), style::kGreyText)
                              .transformed(turn, Qt::SmoothTransformation));
    }
    // The blue border depends on expanded_, so the card repaints on every call.
    update();
    if (changed) emit expandedChanged(expanded_);
}

void StockManagementCard::toggle() {
    if (canExpand_) setExpanded(!expanded_);
}

// A tap is a press and a release on the header that no control inside it
// took: it opens and closes the card. Controls (the thumbnail, buttons)
// keep their own presses, so their taps do their action only.
void StockManagementCard::mousePressEvent(QMouseEvent* event) {
    // header_ is a direct child, so its geometry is in this widget's coordinates, matching the
    // event position. Presses a child control accepts never reach this handler.
    headerPressed_ = event->button() == Qt::LeftButton && header_->geometry().contains(event->position().toPoint());
    // Passed on: a surrounding sheet may still start a drag from here.
    QWidget::mousePressEvent(event);
}

void StockManagementCard::mouseReleaseEvent(QMouseEvent* event) {
    // std::exchange clears the flag whatever the outcome, so an old press can never pair with a
    // later release.
    const bool tap = std::exchange(headerPressed_, false) && event->button() == Qt::LeftButton &&
                     header_->geometry().contains(event->position().toPoint());
    if (!tap) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    toggle();
}

void StockManagementCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = style::r(8);
    // The 2-pixel pen is centred on the path, so a 1-pixel inset keeps the whole border inside the
    // widget. A borderless card needs only a half-pixel inset for a crisp antialiased edge.
    const bool border = canExpand_ && expanded_;
    const double inset = border ? 1.0 : 0.5;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setBrush(Qt::white);
    painter.setPen(border ? QPen(style::kBlue, 2) : QPen(Qt::NoPen));
    painter.drawRoundedRect(box, radius, radius);
}

}  // namespace stocura::stock_list
