/*
 * Builds popup-menu entries as QWidgetActions. buildPopupMenuItem makes a PopupMenuItemAction
 * holding the icon asset, title and subtitle, with the caller's value as data(), and each
 * container that shows the action asks createWidget for a fresh PopupMenuEntry row. The row draws
 * the icon through tinted inside a grey circle beside the two text lines, and a release on it
 * triggers the action and closes the menu holding it.
 */
#include "features/audit/ui/widgets/popup_menu_item_helper.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

#include "core/widget/page_layout.h"
#include "core/widget/plain_text.h"

namespace stocura {

namespace {

// Renders the asset at side logical pixels, then fills with SourceIn so only the icon's opaque
// pixels take the colour, recolouring any asset to one tone. For side 20 and dpr 2 the pixmap is
// 40 by 40 device pixels; an asset that fails to load yields a fully transparent pixmap, not a
// null one.
QPixmap tinted(const QString& asset, int side, QColor color, qreal dpr) {
    QPixmap out(QSize(side, side) * dpr);
    out.setDevicePixelRatio(dpr);
    out.fill(Qt::transparent);
    const QPixmap source = QIcon(asset).pixmap(QSize(side, side), dpr);
    if (source.isNull()) return out;
    QPainter painter(&out);
    painter.drawPixmap(QRect(0, 0, side, side), source);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRect(0, 0, side, side), color);
    return out;
}

// The row of an entry; a press selects the entry's action.
class PopupMenuEntry : public QWidget {
public:
    PopupMenuEntry(QWidgetAction* action, const QString& iconAsset, const QString& title, const QString& subtitle,
                   QWidget* parent)
        : QWidget(parent), action_(action) {
        setObjectName(QStringLiteral("PopupMenuEntry"));
        setMinimumHeight(48);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(scaledW(12), scaledH(8), scaledW(12), scaledH(8));
        row->setSpacing(scaledW(12));
        row->setAlignment(Qt::AlignTop);

        // The 38-unit label becomes a circle through a border radius of half its side, and the
        // 20-unit icon is centred in it.
        const int circle = scaledW(38);
        const int iconSide = scaledW(20);
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("PopupMenuIcon"));
        icon->setFixedSize(circle, circle);
        icon->setAlignment(Qt::AlignCenter);
        icon->setStyleSheet(QStringLiteral("background: #EEEEEE; border-radius: %1px;").arg(circle / 2));
        icon->setPixmap(tinted(iconAsset, iconSide, QColor(0xFF212121), devicePixelRatioF()));
        row->addWidget(icon, 0, Qt::AlignTop);

        auto* texts = new QVBoxLayout();
        texts->setSpacing(scaledH(2));
        auto* titleLabel = plainLabel(title, this);
        titleLabel->setObjectName(QStringLiteral("PopupMenuTitle"));
        QFont titleFont = titleLabel->font();
        titleFont.setPixelSize(scaledSp(14));
        titleLabel->setFont(titleFont);
        auto* subtitleLabel = plainLabel(subtitle, this);
        subtitleLabel->setObjectName(QStringLiteral("PopupMenuSubtitle"));
        subtitleLabel->setWordWrap(true);
        QFont subFont = subtitleLabel->font();
        subFont.setPixelSize(scaledSp(12));
        subtitleLabel->setFont(subFont);
        // The subtitle's grey is set on the palette's WindowText role, the role the label draws
        // its text with.
        QPalette grey = subtitleLabel->palette();
        grey.setColor(QPalette::WindowText, QColor(0xFF757575));
        subtitleLabel->setPalette(grey);
        texts->addWidget(titleLabel);
        texts->addWidget(subtitleLabel);
        row->addLayout(texts, 1);
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override {
        // A release of any button selects the entry; the menu is closed only when the row's direct
        // parent is a QMenu.
        action_->trigger();
        if (auto* menu = qobject_cast<QMenu*>(parentWidget())) menu->close();
    }

private:
    QWidgetAction* action_;
};

// An action whose row is made for each menu that shows it.
class PopupMenuItemAction : public QWidgetAction {
public:
    PopupMenuItemAction(QString iconAsset, QString title, QString subtitle, QObject* parent)
        : QWidgetAction(parent), icon_(std::move(iconAsset)), title_(std::move(title)), subtitle_(std::move(subtitle)) {
        // The title also serves as the action's plain text.
        setText(title_);
    }

protected:
    QWidget* createWidget(QWidget* parent) override {
        // Called for each container showing the action; every row keeps a pointer back to this
        // action so it can trigger it.
        return new PopupMenuEntry(this, icon_, title_, subtitle_, parent);
    }

private:
    QString icon_, title_, subtitle_;
};

}  // namespace

QWidgetAction* buildPopupMenuItem(const QString& iconAsset, const QString& title, const QString& subtitle, int value,
                                  QObject* parent) {
    auto* action = new PopupMenuItemAction(iconAsset, title, subtitle, parent);
    // The value is what callers read back through data() of the chosen action.
    action->setData(value);
    return action;
}

}  // namespace stocura
