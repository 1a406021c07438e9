/*
 * Builds one result card: a tile with thumbnail, code line, RFID line and a trailing widget, plus
 * a details block added below it once opened. Whether fields_ is empty decides opening: with no
 * other fields the card never opens, deletes any owner's trailing widget and may show a plain
 * status badge instead. A left-button release on the tile, caught by the event filter, runs tap,
 * which flips expanded_, builds the details once, shows or hides them, turns the arrow and then
 * notifies by signal and callback. paintEvent draws the rounded surface inside the layout margins,
 * outlined in blue while open.
 */
#include "features/audit/ui/widgets/results/expandable_stock_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/elided_label.h"
#include "features/audit/ui/widgets/results/expand_arrow.h"
#include "features/audit/ui/widgets/results/status_badge_widget.h"
#include "features/audit/ui/widgets/results/stock_card_parts.h"

namespace stocura::results {

using namespace scale_literals;

namespace {
const QColor kSurface{QRgb(0xFFF7F8FA)};
const QColor kOutline{QRgb(0xFF007AFF)};
const QColor kTitle{QRgb(0xFF1C1C1E)};
const QColor kSubtitle{QRgb(0xFF6C757D)};

// One line of outside text: plain, shortened in the middle when too long.
QLabel* textLine(const QString& text, double size, bool medium, QColor color, QWidget* parent) {
    // Size is in design units scaled by ResponsiveNum::sp, and medium selects QFont::Medium.
    auto* label = new ElidedLabel(text, Qt::ElideMiddle, parent);
    QFont font = label->font();
    font.setPixelSize(qRound(ResponsiveNum::sp(size)));
    if (medium) font.setWeight(QFont::Medium);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    // In a scroll view's viewport the inherited foreground is the Text
    // role, which would draw every code in the default colour.
    label->setForegroundRole(QPalette::WindowText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}
}  // namespace

// fields_ is computed from item_, which works because item_ is declared before fields_ and so is
// already moved in.
ExpandableStockCard::ExpandableStockCard(StockItem item, FieldTitles fieldTitles, Toggle toggle, Options options,
                                         QWidget* parent)
    : QWidget(parent),
      item_(std::move(item)),
      titles_(std::move(fieldTitles)),
      toggle_(std::move(toggle)),
      options_(options),
      fields_(card_rules::otherFields(item_)) {
    setObjectName(QStringLiteral("ExpandableStockCard"));
    // Side and vertical margins are design units scaled separately by width and height.
    const int side = qRound(ResponsiveNum::w(options_.margin));
    frameLayout_ = new QVBoxLayout(this);
    const int vertical = qRound(ResponsiveNum::h(options_.verticalMargin));
    frameLayout_->setContentsMargins(side, vertical, side, vertical);
    frameLayout_->setSpacing(0);

    tile_ = new QWidget(this);
    tile_->setObjectName(QStringLiteral("StockCardTile"));
    auto* row = new QHBoxLayout(tile_);
    const int inset = qRound(ResponsiveNum::w(options_.tileInset));
    row->setContentsMargins(inset, qRound(8_h), inset, qRound(8_h));
    row->setSpacing(qRound(12_w));
    row->addWidget(stock_card_parts::thumbnail(item_.coreData.image, tile_));

    auto* texts = new QVBoxLayout();
    texts->setSpacing(qRound(2_h));
    QLabel* title = textLine(item_.coreData.code, 16, true,
                             card_rules::isMissing(item_) ? card_rules::StatusColors::missing : kTitle, tile_);
    title->setObjectName(QStringLiteral("StockCardTitle"));
    QLabel* subtitle = textLine(item_.coreData.rfid, 12, false, kSubtitle, tile_);
    subtitle->setObjectName(QStringLiteral("StockCardSubtitle"));
    texts->addStretch();
    texts->addWidget(title);
    texts->addWidget(subtitle);
    texts->addStretch();
    row->addLayout(texts, 1);

    // Only a card that can open gets a trailing column: the owner's widget when given, otherwise a
    // badge (if the item has a status) above an arrow.
    if (canExpand()) {
        if (options_.trailing) {
            trailing_ = options_.trailing;
            trailing_->setParent(tile_);
        } else {
            trailing_ = new QWidget(tile_);
            auto* column = new QVBoxLayout(trailing_);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(qRound(4_h));
            column->setAlignment(Qt::AlignCenter);
            if (item_.status)
                column->addWidget(new StatusBadgeWidget(item_.status, std::nullopt, trailing_), 0, Qt::AlignHCenter);
            // The arrow exists only in the default column, so with an owner's trailing widget
            // arrow_ stays null and showExpanded skips it.
            arrow_ = new ExpandArrow(options_.expanded, trailing_);
            column->addWidget(arrow_, 0, Qt::AlignHCenter);
        }
        tile_->setCursor(Qt::PointingHandCursor);
    } else if (options_.trailing) {
        delete options_.trailing;  // an owner's trailing shows only on cards that open
    }
    // A card that cannot open shows only a status badge, from the item's status or else the
    // fallback.
    if (!canExpand() && (item_.status || options_.fallbackStatus)) {
        trailing_ = new StatusBadgeWidget(item_.status, options_.fallbackStatus, tile_);
    }
    if (trailing_) row->addWidget(trailing_, 0, Qt::AlignVCenter);
    // Taps reach the card through eventFilter instead of a click handler on the tile.
    tile_->installEventFilter(this);
    frameLayout_->addWidget(tile_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Built open: expanded_ is set first so that showExpanded builds and shows the details at
    // once.
    if (options_.expanded && canExpand()) {
        expanded_ = true;
        showExpanded();
    }
}

int ExpandableStockCard::heightForWidth(int width) const {
    // Without wrapping texts the layout has no height for a width: its hint.
    const int h = layout()->totalHeightForWidth(width);
    return h > 0 ? h : sizeHint().height();
}

void ExpandableStockCard::tap() {
    // Cards without other fields ignore taps.
    if (!canExpand()) return;
    expanded_ = !expanded_;
    showExpanded();
    // The signal and then the callback both run after the card has already re-laid itself for its
    // new height.
    emit expandedChanged(expanded_);
    if (toggle_) toggle_(expanded_);
}

void ExpandableStockCard::showExpanded() {
    // Details are built only on first opening; closing hides the block, so reopening reuses it.
    if (expanded_ && !expandedBlock_) buildExpanded();
    if (expandedBlock_) expandedBlock_->setVisible(expanded_);
    if (arrow_) arrow_->setPointsUp(expanded_);
    // Tells containers that the height hint changed.
    updateGeometry();
    update();
}

void ExpandableStockCard::buildExpanded() {
    expandedBlock_ = new QWidget(this);
    expandedBlock_->setObjectName(QStringLiteral("StockCardDetails"));
    auto* column = new QVBoxLayout(expandedBlock_);
    const int inset = qRound(12_w);
    column->setContentsMargins(inset, 0, inset, qRound(8_h));
    column->setSpacing(0);
    for (const auto& [key, value] : fields_)
        column->addWidget(stock_card_parts::keyValueRow(card_rules::fieldTitle(key, titles_), value, expandedBlock_));
    frameLayout_->addWidget(expandedBlock_);
}

bool ExpandableStockCard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tile_ && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Every release on the tile is consumed; only a left-button release still inside the tile
        // opens or closes the card.
        if (mouse->button() == Qt::LeftButton && tile_->rect().contains(mouse->position().toPoint())) tap();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ExpandableStockCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QMargins m = frameLayout_->contentsMargins();
    // The surface covers the widget minus the layout's margins, so the margins remain unpainted
    // space around the card.
    const QRectF frame = QRectF(rect().marginsRemoved(QMargins(m.left(), m.top(), m.right(), m.bottom())));
    const double radius = 8_r;
    p.setBrush(kSurface);
    if (expanded_) {
        p.setPen(QPen(kOutline, 2));
        // The 2-pixel pen is centred on the path, so insetting by 1 keeps the whole outline inside
        // the frame.
        p.drawRoundedRect(frame.adjusted(1, 1, -1, -1), radius, radius);
    } else {
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(frame, radius, radius);
    }
}

}  // namespace stocura::results
