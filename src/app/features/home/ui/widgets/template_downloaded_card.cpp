/*
 * Builds a floating "Template Downloaded!" notification. A transparent outer widget with margins
 * wraps a white rounded CardSurface with a drop shadow. The card holds a green check badge, a
 * title, a hint and a touch icon. Every child is made transparent to mouse events, so releases
 * reach TemplateDownloadedCard itself, which runs onTap only when the release falls inside the
 * card. paintEvent draws nothing, so the margins around the card stay see-through.
 */
#include "features/home/ui/widgets/template_downloaded_card.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/app_icons.h"
#include "core/widget/page_layout.h"
#include "core/widget/text_label.h"

namespace stocura {

namespace {

// White rounded surface with a soft shadow.
class CardSurface : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(rect()), ResponsiveNum::r(12), ResponsiveNum::r(12));
    }
};

}  // namespace

TemplateDownloadedCard::TemplateDownloadedCard(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("TemplateDownloadedCard"));
    setCursor(Qt::PointingHandCursor);
    auto* outer = new QVBoxLayout(this);
    // The overlay puts notifications at its top; the card keeps 100 h from it.
    outer->setContentsMargins(scaledW(16), scaledH(100), scaledW(16), scaledH(8));
    card_ = new CardSurface();
    // A soft shadow 18 px blurred, 4 px below the card, black at alpha 40 of 255.
    auto* shadow = new QGraphicsDropShadowEffect(card_);
    shadow->setBlurRadius(18);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0, 0, 0, 40));
    card_->setGraphicsEffect(shadow);
    auto* row = new QHBoxLayout(card_);
    const int pad = scaledW(16);
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(scaledW(12));

    auto* badge = new QLabel();
    const int badgeSide = scaledR(40);
    badge->setFixedSize(badgeSide, badgeSide);
    badge->setAlignment(Qt::AlignCenter);
    // A corner radius of half the side turns the square badge into a circle.
    badge->setStyleSheet(QStringLiteral("background: #E8F5E9; border-radius: %1px;").arg(badgeSide / 2));
    const int check = scaledR(22);
    badge->setPixmap(checkIcon(QSize(check, check), QColor(0xFF2E7D32), devicePixelRatioF()));
    row->addWidget(badge);

    auto* texts = new QVBoxLayout();
    texts->setSpacing(scaledH(2));
    QLabel* title = textLabel(QStringLiteral("Template Downloaded!"), TextStyle::titleMedium,
                              {.color = AppColors::nearBlack, .weight = QFont::DemiBold, .wrap = false});
    title->setObjectName(QStringLiteral("TemplateDownloadedTitle"));
    texts->addWidget(title);
    QLabel* hint = textLabel(QStringLiteral("Tap to open file location"), TextStyle::bodySmall,
                             {.color = AppColors::grey600, .wrap = false});
    hint->setObjectName(QStringLiteral("TemplateDownloadedHint"));
    texts->addWidget(hint);
    row->addLayout(texts, 1);

    auto* touch = new QLabel();
    const int t = scaledR(24);
    touch->setPixmap(touchIcon(QSize(t, t), AppColors::primary, devicePixelRatioF()));
    row->addWidget(touch);
    outer->addWidget(card_);
    // Only children that exist at this point are covered; any child added later would catch the
    // mouse itself.
    for (QWidget* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The layout's hint includes the 100 h top margin, so the widget is taller than the visible card.
QSize TemplateDownloadedCard::sizeHint() const { return layout()->sizeHint(); }

// Nothing is painted, so only the card and its shadow are visible.
void TemplateDownloadedCard::paintEvent(QPaintEvent*) {}

void TemplateDownloadedCard::mouseReleaseEvent(QMouseEvent* event) {
    // The event position is in this widget's coordinates, the same frame as card_'s geometry. A
    // release in the margins, such as the 100 h gap above the card, does nothing.
    if (card_->geometry().contains(event->position().toPoint()) && onTap_) {
        // The call runs on a local copy, so the callable stays alive even if the action deletes
        // this card or replaces its onTap_.
        auto action = onTap_;
        action();
    }
}

}  // namespace stocura
