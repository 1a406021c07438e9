/*
 * Builds a popup route showing a white rounded card with a wrapped title, wrapped content and a
 * right-aligned row of action buttons, and pushes it on the navigator found from a context widget.
 * Each button runs its action's callback or, when there is none, removes the route from its
 * navigator. layoutPanel centres and sizes the card when the route is shown and on every resize.
 * On showing, focus goes to a button, or to the route when there is none.
 */
#include "core/widget/platform_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "core/routes/navigator.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/page_layout.h"
#include "core/widget/plain_text.h"

namespace stocura {

namespace {
// The dialog card: white with rounded corners.
class DialogPanel : public QWidget {
public:
    explicit DialogPanel(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("DialogPanel"));
        // Without a system background, only the rounded shape painted below fills the card, and
        // its corners stay open.
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        // The corner radius is in design units, scaled as a radius.
        const double r = ResponsiveNum::r(20);
        painter.drawRoundedRect(QRectF(rect()), r, r);
    }
};
}  // namespace

DialogActionButton::DialogActionButton(const PlatformDialogAction& action, std::function<void()> onPressed,
                                       QWidget* parent)
    : AppButtonBase(buttonLabel(action.label, 15, QFont::DemiBold), std::move(onPressed), kInfinite, 40, parent),
      destructive_(action.isDestructive) {
    setObjectName(QStringLiteral("DialogActionButton"));
    setText(action.label);
    // The buttons keep a fixed height, while their width is left to the row.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const QColor color = destructive_ ? QColor::fromRgba(kDestructiveColor) : AppColors::primary;
    setForeground(color, QColor(0, 0, 0, 97));
}

void DialogActionButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The box is inset by half a pixel, so the antialiased edge falls on pixel centres.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Hover and press draw a tint of the button's own colour, alpha 20 on hover and 40 while held;
    // a disabled button draws none.
    if (isEnabled() && (isDown() || underMouse())) {
        QColor tint = destructive_ ? QColor::fromRgba(kDestructiveColor) : AppColors::primary;
        tint.setAlpha(isDown() ? 40 : 20);
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawRoundedRect(box, radius(), radius());
    }
    paintFocusFrame(painter, box, radius());
}

DialogRoute::DialogRoute(const QString& title, const QString& content, const QList<PlatformDialogAction>& actions,
                         bool barrierDismissible, QWidget* parent)
    : PopupRoute(parent), panel_(new DialogPanel(this)) {
    setObjectName(QStringLiteral("DialogRoute"));
    setBarrierDismissible(barrierDismissible);
    auto* layout = new QVBoxLayout(panel_);
    const int pad = scaledW(24);
    // The right margin is smaller than the left. Each label takes the difference back as its own
    // right margin, so text keeps 24 units on both sides while the buttons reach closer to the
    // edge.
    layout->setContentsMargins(pad, pad, scaledW(16), scaledH(16));
    layout->setSpacing(0);

    auto* titleLabel = plainLabel(title, panel_);
    titleLabel->setObjectName(QStringLiteral("DialogTitle"));
    titleLabel->setWordWrap(true);
    QFont titleFont = titleLabel->font();
    titleFont.setPixelSize(scaledSp(20));
    titleFont.setWeight(QFont::Bold);
    titleLabel->setFont(titleFont);
    titleLabel->setContentsMargins(0, 0, pad - scaledW(16), 0);
    layout->addWidget(titleLabel);

    layout->addSpacing(scaledH(12));
    auto* contentLabel = plainLabel(content, panel_);
    contentLabel->setObjectName(QStringLiteral("DialogContent"));
    contentLabel->setWordWrap(true);
    QFont contentFont = contentLabel->font();
    contentFont.setPixelSize(scaledSp(15));
    contentLabel->setFont(contentFont);
    QPalette p = contentLabel->palette();
    p.setColor(QPalette::WindowText, QColor(0xFF424242));
    contentLabel->setPalette(p);
    contentLabel->setContentsMargins(0, 0, pad - scaledW(16), 0);
    layout->addWidget(contentLabel);

    layout->addSpacing(scaledH(20));
    auto* row = new QHBoxLayout();
    row->setSpacing(scaledW(8));
    row->addStretch(1);
    for (const PlatformDialogAction& action : actions) {
        std::function<void()> press = action.onPressed;
        // An action without a callback dismisses the dialog: its button removes this route from
        // the navigator that holds it, if there is one.
        if (!press) {
            press = [this] {
                if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
            };
        }
        auto* button = new DialogActionButton(action, std::move(press), panel_);
        buttons_.push_back(button);
        row->addWidget(button);
    }
    layout->addLayout(row);
}

void DialogRoute::routeShown() {
    layoutPanel();
    // Focus goes to the rightmost non-destructive button; if all buttons are destructive, to the
    // first; and with no buttons, to the route itself.
    for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it) {
        if (!(*it)->isDestructive()) {
            (*it)->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (!buttons_.isEmpty())
        buttons_.front()->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

void DialogRoute::resizeEvent(QResizeEvent* event) {
    PopupRoute::resizeEvent(event);
    layoutPanel();
}

void DialogRoute::layoutPanel() {
    const int margin = scaledW(40);
    // The width is the route less 40 units on each side, at most 560 and at least 280, or the
    // route's width if it is narrower. At a scale of 1, a route 1000 wide gives 920, which is cut
    // to 560; a route 300 wide gives 220, which is raised to 280.
    const int w = std::clamp(width() - 2 * margin, std::min(280, width()), 560);
    // The height is the layout's height at that width, capped at the route's height less 24 units
    // above and below.
    const int h = std::min(height() - 2 * scaledH(24), panel_->layout()->totalHeightForWidth(w));
    panel_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

RouteResult showPlatformDialog(const QWidget* context, const QString& title, const QString& content,
                               const QList<PlatformDialogAction>& actions, bool barrierDismissible) {
    Navigator* navigator = Navigator::of(context);
    // Without a navigator nothing is shown, and an already completed result is returned.
    if (!navigator) return RouteResult::completed();
    return navigator->pushPopup(new DialogRoute(title, content, actions, barrierDismissible));
}

}  // namespace stocura
