/*
 * ProfileHeaderSection stacks an AvatarPreview, a bold centred name and an icon-led subline, and
 * setProfile fills all three from one ProfileState. AvatarPreview draws a shadowed white ring and
 * a blue edit badge around a circle-masked child, which is either a dark person-icon fill or a
 * NetworkImage. It rebuilds that child only when the avatar URL changes. A left click released
 * inside it, or Return, Enter or Space, pushes PhotoPreviewPage with the current URL and hero tag,
 * which are shared so the two avatars can be paired.
 */
#include "features/my_account/ui/widgets/profile_header_section.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "async/detached.h"
#include "core/routes/navigator.h"
#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/keyboard_focus.h"
#include "core/widget/network_image.h"
#include "core/widget/page_layout.h"
#include "features/my_account/ui/widgets/account_page_frame.h"
#include "features/my_account/ui/widgets/icon_label.h"
#include "features/my_account/ui/widgets/photo_preview_page.h"

namespace stocura::account {

namespace {

// Unscaled sizes; scaledR and ResponsiveNum::r convert them.
constexpr double kAvatarSize = 104;
constexpr double kRing = 4;

// A flat fill with an optional centred icon: the loading and the empty looks.
class FillView : public QWidget {
public:
    FillView(QColor fill, bool personIcon, QWidget* parent) : QWidget(parent), fill_(fill), person_(personIcon) {
        // showsPersonIcon relies on the "avatarPersonIcon" name to spot the no-URL view.
        setObjectName(personIcon ? QStringLiteral("avatarPersonIcon") : QStringLiteral("avatarLoading"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), fill_);
        if (!person_) return;
        // Icon is 55% of the width in integer math: 104 px gives 57.
        const int side = width() * 55 / 100;
        painter.drawPixmap((width() - side) / 2, (height() - side) / 2,
                           accountIcon(AccountIcon::person, QSize(side, side), Qt::white, devicePixelRatioF()));
    }

private:
    QColor fill_;
    bool person_;
};

}  // namespace

QString AvatarPreview::avatarUrlOf(const ProfileState& state) {
    // Empty when there is no user or the user has no avatar.
    return state.user && state.user->avatar ? *state.user->avatar : QString();
}

QString AvatarPreview::heroTagOf(const ProfileState& state) {
    // Prefers the user id; without a user avatarUrlOf is empty too, so the tag is the bare prefix.
    return QStringLiteral("avatar_preview_") + (state.user ? QString::number(state.user->id) : avatarUrlOf(state));
}

AvatarPreview::AvatarPreview(std::function<QCoro::Task<>()> refresh, QWidget* parent)
    : QWidget(parent), refresh_(std::move(refresh)) {
    setObjectName(QStringLiteral("avatarPreview"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setToolTip(QStringLiteral("Avatar"));
    // 104 plus the ring on both sides plus 12 for the shadow gives 124 before scaling.
    const int side = scaledR(kAvatarSize + 2 * kRing + 12);
    setFixedSize(side, side);
    circle_ = new QWidget(this);
    circle_->setObjectName(QStringLiteral("avatarCircle"));
    badge_ = new QWidget(this);
    badge_->setObjectName(QStringLiteral("avatarEditBadge"));
    // Clicks on the badge fall through to this widget.
    badge_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* badgeLayout = new QVBoxLayout(badge_);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    badgeLayout->addWidget(iconLabel(AccountIcon::edit, 16, Qt::white, badge_), 0, Qt::AlignCenter);
    // tag_ is still empty here; setProfile sets the real tag.
    setProperty("heroTag", tag_);
    // url_ is empty at first, so this builds the person-icon view.
    rebuildImage();
}

void AvatarPreview::setProfile(const ProfileState& state) {
    tag_ = heroTagOf(state);
    setProperty("heroTag", tag_);
    const QString url = avatarUrlOf(state);
    // Same URL with a live image skips the rebuild, so the image is not loaded again; the tag is
    // still refreshed above.
    if (url == url_ && image_) return;
    url_ = url;
    rebuildImage();
}

bool AvatarPreview::showsPersonIcon() const {
    if (!image_) return false;
    if (image_->objectName() == QStringLiteral("avatarPersonIcon")) return true;
    auto* network = qobject_cast<NetworkImage*>(image_);
    // Covers a NetworkImage whose load failed and now shows its person-icon fallback.
    return network && network->status() == NetworkImage::Status::Failed;
}

void AvatarPreview::rebuildImage() {
    // Deleting a null pointer on the first call does nothing.
    delete image_;
    if (url_.isEmpty()) {
        image_ = new FillView(QColor(0xFF616161), true, circle_);
    } else {
        // Loading shows a light grey fill; failure shows the dark fill with the person icon.
        image_ = new NetworkImage(QUrl(url_), new FillView(QColor(0xFFE0E0E0), false, nullptr),
                                  new FillView(QColor(0xFF616161), true, nullptr), circle_);
        image_->setObjectName(QStringLiteral("avatarImage"));
    }
    image_->setGeometry(circle_->rect());
    // A child added to an already visible parent stays hidden until shown.
    image_->show();
}

void AvatarPreview::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int inner = scaledR(kAvatarSize);
    const int left = (width() - inner) / 2;
    // The widget is square, so the same offset centres the circle both ways.
    circle_->setGeometry(left, left, inner, inner);
    circle_->setMask(QRegion(circle_->rect(), QRegion::Ellipse));
    if (image_) image_->setGeometry(circle_->rect());
    const int badge = scaledR(30);
    // The badge sits in the circle's bottom-right corner.
    badge_->setGeometry(left + inner - badge, left + inner - badge, badge, badge);
    badge_->setMask(QRegion(badge_->rect(), QRegion::Ellipse));
    badge_->raise();
}

void AvatarPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF inner = circle_->geometry();
    const double ring = ResponsiveNum::r(kRing);
    // Soft shadow, then the white ring.
    for (int i = 6; i >= 1; --i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 6));
        // Six faint layers, each 1 px wider and shifted 3 px down, build a soft drop shadow.
        painter.drawEllipse(inner.adjusted(-ring - i, -ring - i + 3, ring + i, ring + i + 3));
    }
    painter.setBrush(Qt::white);
    painter.drawEllipse(inner.adjusted(-ring, -ring, ring, ring));
    // The badge's blue disc with a white edge.
    const QRectF badge = badge_->geometry();
    painter.setBrush(Qt::white);
    painter.drawEllipse(badge.adjusted(-2, -2, 2, 2));
    painter.setBrush(AppColors::primary);
    painter.drawEllipse(badge);
    if (showsKeyboardFocus(this)) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(AppColors::primary, 2));
        // Focus ring drawn 2 px outside the white ring.
        painter.drawEllipse(inner.adjusted(-ring - 2, -ring - 2, ring + 2, ring + 2));
    }
}

void AvatarPreview::mouseReleaseEvent(QMouseEvent* event) {
    // Only a release inside the widget opens the page, so dragging off cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) openPreview();
}

void AvatarPreview::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        openPreview();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AvatarPreview::openPreview() {
    Navigator* navigator = Navigator::of(this);
    if (!navigator) return;
    // Copying refresh_ keeps the callback free of this widget; an empty refresh gives a task that
    // finishes at once.
    auto refresh = refresh_;
    navigator->push(new PhotoPreviewPage(url_, tag_, [refresh]() -> QCoro::Task<> {
        if (refresh) co_await refresh();
    }));
}

ProfileHeaderSection::ProfileHeaderSection(std::function<QCoro::Task<>()> refresh, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("profileHeaderSection"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, scaledH(8), 0, 0);
    layout->setSpacing(scaledH(8));
    avatar_ = new AvatarPreview(std::move(refresh), this);
    layout->addWidget(avatar_, 0, Qt::AlignHCenter);
    name_ = accountLabel(QString(), 20, QFont::Bold, QColor(0xFF1A1A1A), this);
    name_->setObjectName(QStringLiteral("profileName"));
    name_->setAlignment(Qt::AlignCenter);
    name_->setWordWrap(true);
    layout->addWidget(name_);
    subline_ = new QWidget(this);
    subline_->setObjectName(QStringLiteral("profileSubline"));
    auto* row = new QHBoxLayout(subline_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(scaledW(6));
    row->addStretch(1);
    row->addWidget(iconLabel(AccountIcon::building, 16, QColor(0xFF6C757D), subline_));
    sublineText_ = accountLabel(QString(), 14, QFont::Medium, QColor(0xFF6C757D), subline_);
    sublineText_->setObjectName(QStringLiteral("profileSublineText"));
    row->addWidget(sublineText_);
    row->addStretch(1);
    layout->addWidget(subline_);
    // Hidden until setProfile supplies a non-empty line.
    subline_->hide();
}

QString ProfileHeaderSection::sublineOf(const ProfileState& state) {
    if (!state.user) return QString();
    const UserProfile& user = *state.user;
    // Organisation name first, then role name, then username.
    if (user.organization) return user.organization->name;
    if (user.role) return user.role->name;
    return user.username;
}

void ProfileHeaderSection::setProfile(const ProfileState& state) {
    avatar_->setProfile(state);
    // The name is cleared when there is no user.
    name_->setText(state.user ? state.user->name : QString());
    const QString line = sublineOf(state);
    sublineText_->setText(line);
    subline_->setVisible(!line.isEmpty());
}

}  // namespace stocura::account
