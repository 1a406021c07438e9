/*
 * Builds the account menu as a column of AccountMenuTile cards. Each card is a QAbstractButton
 * whose child labels ignore the mouse, so a press anywhere on the card reaches the button and runs
 * its onTap. Four tiles push a named route through the Navigator found from the section. The
 * logout tile opens a confirmation dialog; its Logout action pops the navigator and then calls the
 * logout callback given to the section. The device tile is kept in device_ so setReaderConnected
 * can later rewrite its status text and colour.
 */
#include "features/my_account/ui/widgets/account_menu_section.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/port/route_names.h"
#include "core/routes/navigator.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/keyboard_focus.h"
#include "core/widget/page_layout.h"
#include "core/widget/platform_dialog.h"
#include "features/my_account/ui/widgets/account_page_frame.h"
#include "features/my_account/ui/widgets/icon_label.h"

namespace stocura::account {

namespace {
// Status colours for the device tile: green once a reader is connected, red otherwise, including
// the tile's initial "Not connected" line.
const QColor kConnected(0xFF2E7D32);
const QColor kNotConnected(0xFFD32F2F);
// Title colour of the logout tile; through the icon colour rule below it also colours that tile's
// icon.
const QColor kLogoutRed(0xFFE53935);
}  // namespace

// Lays a row out as an icon square, a text column that takes all spare width (stretch 1), and an
// optional trailing arrow.
AccountMenuTile::AccountMenuTile(Options options, QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(scaledW(14), scaledH(12), scaledW(14), scaledH(12));
    row->setSpacing(scaledW(12));
    auto* square = new QWidget(this);
    // The icon is centred in a fixed square of 40 radius-scaled units, so every tile's text column
    // starts at the same x. The square ignores the mouse, like the labels below.
    const int side = scaledR(40);
    square->setFixedSize(side, side);
    square->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* squareLayout = new QVBoxLayout(square);
    squareLayout->setContentsMargins(0, 0, 0, 0);
    // Both branches of the condition give the title colour, so the icon always matches the title:
    // dark on ordinary tiles, red on the logout tile.
    squareLayout->addWidget(
        iconLabel(options.icon, 24, options.titleColor == QColor(0xFF1A1A1A) ? QColor(0xFF1A1A1A) : options.titleColor,
                  square),
        0, Qt::AlignCenter);
    row->addWidget(square);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(scaledH(2));
    title_ = accountLabel(options.title, 15, QFont::DemiBold, options.titleColor, this);
    title_->setObjectName(QStringLiteral("tileTitle"));
    texts->addWidget(title_);
    // The status label is always created but hidden when no status is given, so setStatus can
    // reveal it later without rebuilding the layout.
    status_ = accountLabel(options.status.value_or(QString()), 12, QFont::Medium, options.statusColor, this);
    status_->setObjectName(QStringLiteral("tileStatus"));
    status_->setVisible(options.status.has_value());
    texts->addWidget(status_);
    row->addLayout(texts, 1);
    if (options.showArrow) {
        auto* arrow = iconLabel(AccountIcon::rightArrow, 18, QColor(0xFF9E9E9E), this);
        arrow->setObjectName(QStringLiteral("tileArrow"));
        row->addWidget(arrow);
    }
    // findChildren searches recursively, so this also covers the icon label inside the square;
    // clicks on any text or icon land on the button itself.
    for (QLabel* label : findChildren<QLabel*>()) label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // onTap is moved into the slot; an empty function is skipped, so a tile without an action
    // still shows the pressed look but does nothing.
    connect(this, &QAbstractButton::clicked, this, [tap = std::move(options.onTap)] {
        if (tap) tap();
    });
}

// Replaces the text and WindowText colour and shows the label even if the tile was built without a
// status. WindowText is the role accountLabel makes the label paint with.
void AccountMenuTile::setStatus(const QString& text, QColor color) {
    status_->setText(text);
    QPalette pal = status_->palette();
    pal.setColor(QPalette::WindowText, color);
    status_->setPalette(pal);
    status_->show();
}

// The hint comes from the layout's own hint, so the tile is exactly as tall as its margins plus
// its tallest content.
QSize AccountMenuTile::sizeHint() const { return layout()->sizeHint(); }

// Draws a faint black shadow (alpha 12) 1.5 px below the card, then the card: white, or light grey
// while pressed. The card is inset 1 px on three sides and 2 px at the bottom so the shadow stays
// inside the widget. A blue ring appears only when the tile has keyboard focus.
void AccountMenuTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = ResponsiveNum::r(14);
    const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 12));
    painter.drawRoundedRect(card.translated(0, 1.5), radius, radius);
    painter.setBrush(isDown() ? QColor(0xFFF0F0F0) : QColor(Qt::white));
    painter.drawRoundedRect(card, radius, radius);
    if (showsKeyboardFocus(this)) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(0xFF007AFF), 1.5));
        painter.drawRoundedRect(card, radius, radius);
    }
}

AccountMenuSection::AccountMenuSection(std::function<void()> logout, QWidget* parent)
    : QWidget(parent), logout_(std::move(logout)) {
    setObjectName(QStringLiteral("accountMenuSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(scaledH(10));
    // Builds a tap handler for a route. The Navigator is looked up when the tile is tapped, not
    // now, and nothing happens if none is found.
    auto push = [this](const char* route) {
        return [this, route] {
            if (Navigator* navigator = Navigator::of(this)) navigator->pushNamed(QString::fromLatin1(route));
        };
    };
    // add captures the local layout by reference, so it is only valid inside this constructor.
    auto add = [&](const char* name, AccountMenuTile::Options options) {
        auto* tile = new AccountMenuTile(std::move(options), this);
        tile->setObjectName(QString::fromLatin1(name));
        column->addWidget(tile);
        return tile;
    };
    // Designated initializers must follow the declaration order of Options (icon, title, onTap,
    // status, statusColor, titleColor, showArrow), or the code does not compile.
    add("personalInformationTile", {.icon = AccountIcon::editPersonal,
                                    .title = QStringLiteral("Personal information"),
                                    .onTap = push(Routes::kPersonalInformation)});
    // The device tile starts as "Not connected" in red until setReaderConnected reports otherwise.
    device_ = add("deviceTile", {.icon = AccountIcon::devices,
                                 .title = QStringLiteral("Device"),
                                 .onTap = push(Routes::kDevice),
                                 .status = QStringLiteral("Not connected"),
                                 .statusColor = kNotConnected});
    add("scannerSettingsTile",
        {.icon = AccountIcon::antenna, .title = QStringLiteral("Scanner Settings"), .onTap = push(Routes::kSettings)});
    add("compatibleReadersTile", {.icon = AccountIcon::bluetoothSearching,
                                  .title = QStringLiteral("Compatible Readers"),
                                  .onTap = push(Routes::kCompatibleReaders)});
    // Unlike the other tiles, logout has no arrow and opens a confirmation instead of pushing a
    // route.
    add("logoutTile", {.icon = AccountIcon::logout,
                       .title = QStringLiteral("Logout"),
                       .onTap = [this] { confirmLogout(); },
                       .titleColor = kLogoutRed,
                       .showArrow = false});
}

// For example, true gives "Connected" in green and false gives "Not connected" in red; either way
// the status line is shown.
void AccountMenuSection::setReaderConnected(bool connected) {
    device_->setStatus(connected ? QStringLiteral("Connected") : QStringLiteral("Not connected"),
                       connected ? kConnected : kNotConnected);
}

void AccountMenuSection::confirmLogout() {
    // The Logout action captures copies of the callback and a guarded navigator pointer, not this,
    // so it never reaches back into the section after the press.
    auto logout = logout_;
    auto* navigator = Navigator::of(this);
    QPointer<Navigator> nav(navigator);
    const QList<PlatformDialogAction> actions = {
        {QStringLiteral("Cancel")},
        {QStringLiteral("Logout"),
         [nav, logout] {
             // A QPointer turns null if the navigator is destroyed, which skips the pop. The pop
             // always runs before the logout callback.
             if (nav) nav->pop();
             if (logout) logout();
         },
         true},
    };
    // The result is not needed: Logout acts from its own press.
    (void)showPlatformDialog(this, QStringLiteral("Confirm Logout"),
                             QStringLiteral("Are you sure you want to log out?"), actions, true);
}

}  // namespace stocura::account
