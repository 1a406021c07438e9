#include "core/widget/text_label.h"

namespace stocura {

QLabel* textLabel(const QString& text, TextStyle style, TextLabelOptions options, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(textFont(style, options.weight));
    label->setAlignment(options.alignment);
    label->setWordWrap(options.wrap);
    label->setTextFormat(Qt::PlainText);
    if (options.color.isValid()) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, options.color);
        label->setPalette(p);
    }
    return label;
}

}  // namespace stocura
