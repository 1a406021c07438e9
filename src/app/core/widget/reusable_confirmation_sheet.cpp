/*
 * Builds the confirmation sheet body from stacked rows and shows it through askForConfirmation.
 * The constructor lays out a header row (bold wrapped title plus close button), a grey wrapped
 * message, a filled confirm button whose content is an optional bin icon beside the confirm text,
 * and an outlined Cancel button. Every size goes through the scaled helpers, so it follows the
 * responsive factors in effect at construction. Close and Cancel both go through closeSheet, which
 * removes this widget's route with no result. askForConfirmation builds the sheet inside a builder
 * and wires confirm to remove the route with true, reaching the sheet through a shared QPointer
 * filled after construction.
 */
#include "core/widget/reusable_confirmation_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "core/routes/navigator.h"
#include "core/utils/responsive_scale.h"
#include "core/widget/app_icons.h"
#include "core/widget/circle_close_button.h"
#include "core/widget/custom_button.h"
#include "core/widget/page_layout.h"
#include "core/widget/platform_modal_bottom_sheet.h"
#include "core/widget/plain_text.h"
#include "core/widget/top_rounded_rect.h"

namespace stocura {

ReusableConfirmationSheet::ReusableConfirmationSheet(QString title, QString message, QString confirmText, bool showIcon,
                                                     std::function<void()> onConfirm, QWidget* parent)
    : QWidget(parent), showIcon_(showIcon) {
    setObjectName(QStringLiteral("ReusableConfirmationSheet"));
    auto* layout = new QVBoxLayout(this);
    // One padding value, scaled with the width factor, is used for all four sides, so the margins
    // stay equal even when the width and height factors differ.
    const int pad = scaledW(16);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(0);

    auto* header = new QHBoxLayout();
    auto* titleLabel = plainLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("ConfirmationTitle"));
    titleLabel->setWordWrap(true);
    QFont titleFont = titleLabel->font();
    titleFont.setPixelSize(scaledSp(22));
    titleFont.setWeight(QFont::Bold);
    titleLabel->setFont(titleFont);
    // Stretch 1 gives the title all the width the close button does not use, so a long title wraps
    // instead of pushing the button out.
    header->addWidget(titleLabel, 1, Qt::AlignVCenter);
    close_ = new CircleCloseButton(this);
    connect(close_, &QAbstractButton::clicked, this, [this] { closeSheet(); });
    header->addWidget(close_, 0, Qt::AlignVCenter);
    layout->addLayout(header);

    layout->addSpacing(scaledH(8));
    auto* messageLabel = plainLabel(message, this);
    messageLabel->setObjectName(QStringLiteral("ConfirmationMessage"));
    messageLabel->setWordWrap(true);
    QFont messageFont = messageLabel->font();
    messageFont.setPixelSize(scaledSp(14));
    messageLabel->setFont(messageFont);
    QPalette grey = messageLabel->palette();
    grey.setColor(QPalette::WindowText, QColor(0xFF757575));
    messageLabel->setPalette(grey);
    layout->addWidget(messageLabel);

    layout->addSpacing(scaledH(16));
    // Created without a parent and handed to CustomButton as its content.
    auto* confirmContent = new QWidget();
    auto* row = new QHBoxLayout(confirmContent);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (showIcon_) {
        auto* icon = new QLabel(confirmContent);
        icon->setObjectName(QStringLiteral("BinIcon"));
        const int side = scaledR(20);
        // The pixmap is rendered at the device pixel ratio so the icon stays sharp on high-density
        // screens.
        icon->setPixmap(binIcon(QSize(side, side), Qt::white, devicePixelRatioF()));
        row->addWidget(icon);
        row->addSpacing(scaledW(8));
    }
    QLabel* confirmLabel = buttonLabel(confirmText, 16, QFont::DemiBold, Qt::white);
    confirmLabel->setObjectName(QStringLiteral("ConfirmLabel"));
    row->addWidget(confirmLabel);
    // onConfirm is moved into the button, and the sheet adds nothing of its own on confirm, so
    // closing is left to the callback.
    confirm_ = new CustomButton(confirmContent, std::move(onConfirm),
                                CustomButton::Options{.backgroundColor = QColor::fromRgba(kConfirmColor)}, this);
    layout->addWidget(confirm_);

    layout->addSpacing(scaledH(8));
    QLabel* cancelLabel = buttonLabel(QStringLiteral("Cancel"), 16, QFont::DemiBold, Qt::black);
    cancel_ = new CustomOutlinedButton(
        cancelLabel, [this] { closeSheet(); }, CustomOutlinedButton::Options{.borderColor = QColor(0xFFE0E0E0)}, this);
    layout->addWidget(cancel_);
}

// The layout reports the height needed at this width, including the wrapped title and message;
// without a layout the size hint's height is used.
int ReusableConfirmationSheet::heightForWidth(int width) const {
    return layout() ? layout()->totalHeightForWidth(width) : sizeHint().height();
}

void ReusableConfirmationSheet::closeSheet() {
    // Does nothing when the sheet is not inside a navigator; removing the route with no value
    // gives the awaiting caller no result.
    if (Navigator* navigator = Navigator::of(this)) navigator->removeRoute(this);
}

void ReusableConfirmationSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The widget paints its own white background with only the top corners rounded, at 20 design
    // units.
    fillTopRoundedRect(painter, QRectF(rect()), ResponsiveNum::r(20), Qt::white);
}

RouteResult askForConfirmation(const QWidget* context, const QString& title, const QString& message,
                               const QString& confirmText, bool showIcon, const QString& objectName) {
    // Shared so that the confirm callback can reach the sheet created after it; the QPointer turns
    // null if the sheet is destroyed, so a late confirm does nothing.
    auto sheet = std::make_shared<QPointer<QWidget>>();
    // Captures by value because the builder is passed to showPlatformModalBottomSheet and its
    // locals are gone once this function returns.
    const std::function<QWidget*()> builder = [=] {
        auto* body = new ReusableConfirmationSheet(title, message, confirmText, showIcon, [sheet] {
            if (!*sheet) return;
            // Closes with true, which the caller of askForConfirmation reads as confirmed.
            if (Navigator* navigator = Navigator::of(*sheet)) navigator->removeRoute(*sheet, true);
        });
        body->setObjectName(objectName);
        *sheet = body;
        return static_cast<QWidget*>(body);
    };
    return showPlatformModalBottomSheet(context, builder);
}

}  // namespace stocura
