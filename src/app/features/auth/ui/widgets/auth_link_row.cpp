/*
 * Provides the flat accent-coloured text button that the account pages use as a link, and a row
 * that centres a lead text and such a button. styleLink owns the button's font and style sheet;
 * setLinkActive calls it again to switch the link between the accent and secondary colours.
 */
#include "features/auth/ui/widgets/auth_link_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "core/theme/app_style.h"
#include "core/theme/light_theme.h"
#include "core/widget/page_layout.h"
#include "core/widget/text_label.h"

namespace stocura {

namespace {
// The button's own style sheet (flat, coloured text); it reaches no other widget.
void styleLink(QPushButton* button, const QColor& color) {
    // The padding is the xxs spacing, scaled.
    button->setFont(textFont(TextStyle::labelLarge, QFont::DemiBold));
    // The selector sits on the button's own style sheet, so it changes only this button.
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1; "
                                         "padding: %2px; }")
                              .arg(color.name())
                              .arg(scaledR(AppSpacing::xxs)));
}
}  // namespace

QPushButton* authTextButton(const QString& text, const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    styleLink(button, AppColors::primary);
    return button;
}

AuthLinkRow::AuthLinkRow(const QString& lead, const QString& link, const QString& linkName, std::function<void()> onTap,
                         QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Equal stretches on both sides centre the text and the link in the row.
    row->addStretch(1);
    row->addWidget(textLabel(lead, TextStyle::bodyMedium, {.color = AppColors::textDark, .wrap = false}, this));
    link_ = authTextButton(link, linkName, this);
    // The callback is moved into the lambda and runs on every click.
    connect(link_, &QPushButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
    row->addWidget(link_);
    row->addStretch(1);
}

// The whole style sheet is rebuilt with the other colour; the button stays enabled, so clicks
// still reach onTap.
void AuthLinkRow::setLinkActive(bool active) { styleLink(link_, active ? AppColors::primary : AppColors::secondary); }

}  // namespace stocura
