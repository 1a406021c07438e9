#include "features/auth/ui/widgets/auth_link_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "core/theme/light_theme.h"
#include "core/utils/responsive_scale.h"

namespace stocura {

namespace {
void styleLink(QPushButton* button, const QColor& color) {
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1; "
                                         "font-weight: 600; font-size: %2px; padding: 2px; }")
                              .arg(color.name())
                              .arg(static_cast<int>(ResponsiveNum::sp(14))));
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

AuthLinkRow::AuthLinkRow(const QString& lead, const QString& link, const QString& linkName,
                         std::function<void()> onTap, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    auto* text = new QLabel(lead, this);
    QFont font = text->font();
    font.setPixelSize(static_cast<int>(ResponsiveNum::sp(14)));
    text->setFont(font);
    row->addWidget(text);
    link_ = authTextButton(link, linkName, this);
    connect(link_, &QPushButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
    row->addWidget(link_);
    row->addStretch(1);
}

void AuthLinkRow::setLinkActive(bool active) { styleLink(link_, active ? AppColors::primary : QColor(0xFF9E9E9E)); }

}  // namespace stocura
