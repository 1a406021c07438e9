#include "core/widget/text_label.h"

#include "core/widget/elided_label.h"
#include "core/widget/plain_text.h"

namespace stocura {

namespace {
QLabel* labelIn(const QString& text, const QFont& font, const TextLabelOptions& options, QWidget* parent) {
    // Plain text always: a label of this helper may show outside data.
    QLabel* label =
        options.elide == Qt::ElideNone ? plainLabel(text, parent) : new ElidedLabel(text, options.elide, parent);
    label->setFont(font);
    label->setAlignment(options.alignment);
    label->setWordWrap(options.wrap && options.elide == Qt::ElideNone);
    if (options.color.isValid()) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, options.color);
        // The role a label draws with inside a button.
        p.setColor(QPalette::ButtonText, options.color);
        label->setPalette(p);
    }
    return label;
}
}  // namespace

QLabel* textLabel(const QString& text, TextStyle style, TextLabelOptions options, QWidget* parent) {
    return labelIn(text, textFont(style, options.weight), options, parent);
}

QLabel* textLabel(const QString& text, double designSize, TextLabelOptions options, QWidget* parent) {
    return labelIn(text, textFont(designSize, options.weight.value_or(QFont::Normal)), options, parent);
}

}  // namespace stocura
