#pragma once

#include <QWidget>

#include "core/data/json/json_reader.h"

class QLabel;

namespace stocura::stock_list {

// One "label:" and value row of an opened stock card (also used by the
// audit result card): the label semi-bold on one line in a column
// `labelWidth` design units wide, the value wrapping beside it; "—" for an
// absent (null) or blank value, numbers and booleans as written, lists and
// objects in their JSON form.
class KeyValueWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr double kLabelWidth = 86;

    KeyValueWidget(const QString& label, const json::Json& value, double labelWidth = kLabelWidth,
                   QWidget* parent = nullptr);

    QLabel* labelLabel() const { return label_; }
    QLabel* valueLabel() const { return value_; }

private:
    QLabel* label_;
    QLabel* value_;
};

}  // namespace stocura::stock_list
