#include "core/widget/plain_text.h"

#include <QTextDocument>

#include "core/widget/plain_label.h"

namespace stocura {

QLabel* plainLabel(const QString& text, QWidget* parent) { return new PlainLabel(text, parent); }

QString plainToolTip(const QString& text) {
    if (!Qt::mightBeRichText(text)) return text;
    // Escaped inside an element, so the tooltip still reads markup and shows
    // the escaped text; pre-wrap keeps spaces and line breaks.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">%1</p>").arg(text.toHtmlEscaped());
}

QString literalButtonText(const QString& text) {
    QString out = text;
    return out.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace stocura
