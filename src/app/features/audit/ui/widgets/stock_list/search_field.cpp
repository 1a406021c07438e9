/*
 * Builds a rounded grey search box: a search icon, a borderless line edit, and a clear button that
 * is visible only while the edit holds text. Nothing here connects the clear button to the edit;
 * clearButton() exposes it so its user can do that.
 */
#include "features/audit/ui/widgets/stock_list/search_field.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/widget/app_icons.h"
#include "core/widget/asset_icon.h"
#include "features/audit/ui/widgets/stock_list/stock_list_style.h"

namespace stocura::stock_list {

SearchField::SearchField(const QString& hint, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("searchField"));
    // Without WA_StyledBackground, a plain QWidget would not paint the rounded #searchField
    // background.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#searchField { background: %1; border-radius: %2px; }")
                      .arg(style::kChipGrey.name())
                      .arg(style::r(10)));
    setMinimumHeight(style::h(42));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(style::w(10), 0, style::w(4), 0);
    row->setSpacing(style::w(6));
    row->addWidget(assetIconLabel(QStringLiteral("assets/svgs/search.svg"), QSize(style::r(18), style::r(18)),
                                  style::kGreyText, this));
    edit_ = new QLineEdit(this);
    edit_->setPlaceholderText(hint);
    edit_->setFrame(false);
    edit_->setFont(style::font(15));
    // A transparent edit lets the field's grey show through.
    edit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; }"));
    row->addWidget(edit_, 1);
    auto* clear = new QPushButton(this);
    clear->setObjectName(QStringLiteral("searchClear"));
    clear->setIcon(QIcon(closeIcon(QSize(style::r(16), style::r(16)), style::kGreyText, 2.0)));
    clear->setIconSize(QSize(style::r(16), style::r(16)));
    clear->setFlat(true);
    clear->setCursor(Qt::PointingHandCursor);
    // Starts hidden to match the empty edit; from then on, the textChanged connection below keeps
    // it in step, including when text is set from code.
    clear->hide();
    clear_ = clear;
    row->addWidget(clear);
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) { clear_->setVisible(!text.isEmpty()); });
}

}  // namespace stocura::stock_list
