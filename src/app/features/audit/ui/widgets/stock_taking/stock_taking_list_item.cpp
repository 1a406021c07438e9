/*
 * Builds one row of the stock-taking list: a tinted file-type tile, a title (the file name, else
 * the code) with an optional "Active" badge, a grey code subtitle when there is a file name, and a
 * "more" button that pops a menu. Each menu entry is a widget action whose row triggers the action
 * and closes the menu. The menu's triggered signal turns the action's data value into
 * openRequested or deleteRequested. A click on the row, or Return, Enter or Space, also emits
 * openRequested. active_ decides the border, the fill, the badge and whether "Open File" is
 * offered.
 */
#include "features/audit/ui/widgets/stock_taking/stock_taking_list_item.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "core/widget/asset_icon.h"
#include "core/widget/plain_text.h"
#include "features/audit/ui/widgets/stock_list/stock_list_style.h"
#include "features/audit/ui/widgets/stock_taking/stock_taking_file_icon.h"
#include "features/audit/ui/widgets/stock_taking/stock_taking_style.h"

namespace stocura::stock_taking {

namespace style = stock_list::style;

namespace {
// Sizes in style units, scaled through style::r where used.
constexpr double kTileSize = 44;
constexpr double kIconSize = 24;

// The tile's background is the icon colour at 10% alpha; the asset and colour are also stored as
// dynamic properties on the tile.
QWidget* fileTile(const StockTakingSummary& summary, QWidget* parent) {
    const FileIcon icon = getFileIcon(summary);
    auto* tile = new QLabel(parent);
    tile->setObjectName(QStringLiteral("fileTypeTile"));
    tile->setFixedSize(style::r(kTileSize), style::r(kTileSize));
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(assetIcon(icon.asset, QSize(style::r(kIconSize), style::r(kIconSize)), icon.color));
    QColor tint = icon.color;
    tint.setAlphaF(0.1);
    tile->setStyleSheet(QStringLiteral("background: rgba(%1, %2, %3, %4); border-radius: %5px;")
                            .arg(tint.red())
                            .arg(tint.green())
                            .arg(tint.blue())
                            .arg(tint.alphaF())
                            .arg(style::r(10)));
    tile->setProperty("iconAsset", icon.asset);
    tile->setProperty("iconColor", icon.color);
    return tile;
}

// A menu row of an icon and a text in one colour; a press selects it.
class RowMenuEntry : public QWidget {
public:
    RowMenuEntry(QWidgetAction* action, const QString& icon, const QString& text, QColor color, QWidget* parent)
        : QWidget(parent), action_(action) {
        // The object name depends on the text: "Open File" gets openFileEntry, and any other text
        // gets deleteFileEntry.
        setObjectName(text == QLatin1String("Open File") ? QStringLiteral("openFileEntry")
                                                         : QStringLiteral("deleteFileEntry"));
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(style::w(14), style::h(10), style::w(20), style::h(10));
        row->setSpacing(style::w(10));
        row->addWidget(assetIconLabel(icon, QSize(style::r(20), style::r(20)), color, this));
        auto* label = plainLabel(text, this);
        label->setFont(style::font(14));
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, color);
        label->setPalette(p);
        row->addWidget(label, 1);
    }

protected:
    // Triggering the action reaches the menu's triggered signal; the menu is then closed here,
    // since a widget action's own widget doesn't close it.
    void mouseReleaseEvent(QMouseEvent*) override {
        action_->trigger();
        if (auto* menu = qobject_cast<QMenu*>(parentWidget())) menu->close();
    }
    // The hover highlight fills the background with the chip grey; leaving only turns the fill off
    // and keeps the palette.
    void enterEvent(QEnterEvent*) override {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, style::kChipGrey);
        setPalette(p);
    }
    void leaveEvent(QEvent*) override { setAutoFillBackground(false); }

private:
    QWidgetAction* action_;
};

class RowMenuAction : public QWidgetAction {
public:
    RowMenuAction(QString icon, QString text, QColor color, QObject* parent)
        : QWidgetAction(parent), icon_(std::move(icon)), text_(std::move(text)), color_(color) {
        setText(text_);
    }

protected:
    // Qt calls this for each menu the action is shown in; the entry keeps the action so a release
    // can trigger it.
    QWidget* createWidget(QWidget* parent) override { return new RowMenuEntry(this, icon_, text_, color_, parent); }

private:
    QString icon_, text_;
    QColor color_;
};

// value goes into data(), which is how the triggered handler tells Open from Delete.
QWidgetAction* rowMenuEntry(const QString& icon, const QString& text, QColor color, int value, QObject* parent) {
    auto* action = new RowMenuAction(icon, text, color, parent);
    action->setData(value);
    return action;
}
}  // namespace

StockTakingListItem::StockTakingListItem(StockTakingSummary summary, bool isActive, QWidget* parent)
    : QWidget(parent), summary_(std::move(summary)), active_(isActive) {
    setObjectName(QStringLiteral("stockTakingRow"));
    // Exposes the summary id as a dynamic property of the row.
    setProperty("stockTakingId", summary_.id);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(style::w(12), style::h(10), style::w(4), style::h(10));
    row->setSpacing(style::w(12));
    row->addWidget(fileTile(summary_, this));

    const QString fileName = summary_.originalFilename.value_or(QString());
    const bool hasName = !fileName.isEmpty();
    auto* texts = new QVBoxLayout();
    texts->setSpacing(style::h(2));
    auto* titleRow = new QHBoxLayout();
    titleRow->setSpacing(style::w(8));
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("stockTakingTitle"));
    title_->setFont(style::font(15, QFont::DemiBold));
    title_->setTextFormat(Qt::PlainText);
    title_->setMinimumWidth(style::w(40));
    // As wide as its whole text at most, narrower (and cut) when the row is.
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    const QString titleText = hasName ? fileName : summary_.code;
    title_->setText(titleText);
    title_->setToolTip(plainToolTip(titleText));
    // The full text is kept as a property because eventFilter replaces the shown text with a cut
    // copy.
    title_->setProperty("fullText", titleText);
    // Example: a title whose text is 120 px wide is capped at 120 plus w(2), so the label never
    // grows past its text and the badge sits right after it.
    title_->setMaximumWidth(title_->fontMetrics().horizontalAdvance(titleText) + style::w(2));
    // Each resize of the title then reaches eventFilter, which cuts the text again.
    title_->installEventFilter(this);
    titleRow->addWidget(title_, 1);
    if (active_) {
        auto* badge = new QLabel(QStringLiteral("Active"), this);
        badge->setObjectName(QStringLiteral("activeBadge"));
        badge->setFont(style::font(11, QFont::DemiBold));
        badge->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: %2px; padding: %3px %4px;")
                                 .arg(sheetColors::kActiveBlue.name())
                                 .arg(style::r(8))
                                 .arg(style::h(2))
                                 .arg(style::w(8)));
        titleRow->addWidget(badge, 0, Qt::AlignVCenter);
    }
    titleRow->addStretch(0);
    texts->addLayout(titleRow);
    if (hasName) {
        auto* code = new QLabel(summary_.code, this);
        code->setObjectName(QStringLiteral("stockTakingSubtitle"));
        code->setTextFormat(Qt::PlainText);
        code->setFont(style::font(13));
        code->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        code->setStyleSheet(QStringLiteral("color: %1;").arg(style::kGreyText.name()));
        texts->addWidget(code);
    }
    row->addLayout(texts, 1);

    menu_ = new QToolButton(this);
    menu_->setObjectName(QStringLiteral("stockTakingRowMenu"));
    menu_->setToolTip(QStringLiteral("More"));
    menu_->setAutoRaise(true);
    menu_->setCursor(Qt::PointingHandCursor);
    menu_->setIcon(QIcon(assetIcon(QStringLiteral("assets/svgs/more_vert.svg"), QSize(style::r(22), style::r(22)))));
    menu_->setIconSize(QSize(style::r(22), style::r(22)));
    row->addWidget(menu_);
    // A fresh menu is built on each click and deleted when closed, so active_ at click time
    // decides its entries.
    connect(menu_, &QToolButton::clicked, this, [this] {
        auto* menu = new QMenu(this);
        menu->setObjectName(QStringLiteral("stockTakingRowActions"));
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->setFont(style::font(14));
        if (!active_)
            menu->addAction(rowMenuEntry(QStringLiteral("assets/svgs/file_open.svg"), QStringLiteral("Open File"),
                                         style::kDarkText, kOpenEntry, menu));
        menu->addAction(rowMenuEntry(QStringLiteral("assets/svgs/trash_bin.svg"), QStringLiteral("Delete File"),
                                     sheetColors::kErrorRed, kDeleteEntry, menu));
        connect(menu, &QMenu::triggered, this, [this](QAction* action) {
            if (action->data().toInt() == kOpenEntry) emit openRequested();
            if (action->data().toInt() == kDeleteEntry) emit deleteRequested();
        });
        // Places the menu just below the button with their right edges aligned. Example: a 40 px
        // button and a 180 px menu give an x offset of −140.
        menu->popup(menu_->mapToGlobal(QPoint(menu_->width() - menu->sizeHint().width(), menu_->height())));
    });
}

// Lists the same entries, in the same order, as the click handler adds for this active_ value.
QStringList StockTakingListItem::menuEntries() const {
    return active_ ? QStringList{QStringLiteral("Delete File")}
                   : QStringList{QStringLiteral("Open File"), QStringLiteral("Delete File")};
}

void StockTakingListItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Active rows get a 2 px border and others 1 px. The box is inset by half the pen width so the
    // stroke stays inside rect(): a 2 px border gives a 1 px inset on each side.
    const double border = active_ ? 2.0 : 1.0;
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    QColor fill = Qt::white;
    if (active_) {
        fill = sheetColors::kActiveBlue;
        fill.setAlphaF(0.1);
    }
    p.setPen(QPen(active_ ? sheetColors::kActiveBlue : style::kBorder, border));
    p.setBrush(fill);
    p.drawRoundedRect(box, style::r(12), style::r(12));
}

// The title is cut with an ellipsis to the width the row gives it.
bool StockTakingListItem::eventFilter(QObject* watched, QEvent* event) {
    if (watched == title_ && event->type() == QEvent::Resize) {
        const QString full = title_->property("fullText").toString();
        // elidedText returns the full text when it fits, and the text is only set when it differs,
        // so unchanged resizes do no update.
        const QString cut = title_->fontMetrics().elidedText(full, Qt::ElideRight, title_->width());
        if (title_->text() != cut) title_->setText(cut);
    }
    return QWidget::eventFilter(watched, event);
}

void StockTakingListItem::mouseReleaseEvent(QMouseEvent* event) {
    // Only a left release inside the row opens it, so dragging out before letting go cancels.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit openRequested();
    QWidget::mouseReleaseEvent(event);
}

void StockTakingListItem::keyPressEvent(QKeyEvent* event) {
    // Return, keypad Enter and Space open the row and consume the key; other keys go to the base
    // handler.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        emit openRequested();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace stocura::stock_taking
