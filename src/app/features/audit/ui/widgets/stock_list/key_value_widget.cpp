/*
 * Lays out one row with a fixed-width label, elided to a single line with its full text in the
 * tooltip, and a value that wraps and takes the rest of the row's width.
 */
#include "features/audit/ui/widgets/stock_list/key_value_widget.h"

#include <QHBoxLayout>
#include <QLabel>

#include "core/widget/plain_text.h"
#include "features/audit/ui/widgets/stock_list/stock_card_fields.h"
#include "features/audit/ui/widgets/stock_list/stock_list_style.h"

namespace stocura::stock_list {

KeyValueWidget::KeyValueWidget(const QString& label, const json::Json& value, double labelWidth, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, style::h(4), 0, style::h(4));
    row->setSpacing(style::w(8));
    // The design width is converted to pixels once and used both as the fixed width and as the
    // elision limit, so the ellipsis lands exactly at the column edge.
    const int labelPixels = style::w(labelWidth);
    label_ = plainLabel(QString(), this);
    label_->setObjectName(QStringLiteral("keyValueLabel"));
    label_->setFont(style::font(13, QFont::DemiBold));
    label_->setFixedWidth(labelPixels);
    // The colon is added before eliding, so a label too long for the column loses its colon along
    // with its end.
    label_->setText(label_->fontMetrics().elidedText(label + QLatin1Char(':'), Qt::ElideRight, labelPixels));
    label_->setToolTip(plainToolTip(label));
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Wrapped; a word longer than the line is broken (plainLabel).
    value_ = plainLabel(valueText(value), this);
    value_->setObjectName(QStringLiteral("keyValueValue"));
    value_->setFont(style::font(13));
    value_->setWordWrap(true);
    value_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Wrapped lines need the height for the width the row gives them.
    QSizePolicy valuePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    valuePolicy.setHeightForWidth(true);
    value_->setSizePolicy(valuePolicy);
    row->addWidget(label_, 0, Qt::AlignTop);
    row->addWidget(value_, 1);
}

}  // namespace stocura::stock_list
