#include "features/audit/ui/widgets/results/stock_card_parts.h"

#include <QLabel>

#include "features/audit/ui/widgets/stock_list/key_value_widget.h"
#include "features/audit/ui/widgets/stock_list/stock_image_widget.h"

namespace stocura::results::stock_card_parts {

QWidget* thumbnail(const std::optional<QString>& image, QWidget* parent) {
    // No stock ids: a result card never offers an upload.
    auto* widget =
        new stock_list::StockImageWidget(image, stock_list::StockImageWidget::kSize,
                                         stock_list::StockImageWidget::kSize, std::nullopt, std::nullopt, parent);
    widget->setObjectName(QStringLiteral("StockImage"));
    return widget;
}

QWidget* keyValueRow(const QString& label, const json::Json& value, QWidget* parent) {
    auto* row = new stock_list::KeyValueWidget(label, value, stock_list::KeyValueWidget::kLabelWidth, parent);
    // Keys come from the service: shown as given, never as markup.
    row->labelLabel()->setTextFormat(Qt::PlainText);
    row->valueLabel()->setTextFormat(Qt::PlainText);
    return row;
}

}  // namespace stocura::results::stock_card_parts
