#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace stocura {

// Text from a service, a file or the user shown as written. Qt reads such
// text as markup in several places on its own: a label guesses HTML, so a
// stock code "<b>ST-1</b>" or a message with "<img>" would be drawn as
// markup; tooltips guess the same way; buttons take "&" as a shortcut mark.
// A label that needs rich text asks for it with setTextFormat(Qt::RichText),
// and only for the application's own texts, escaping anything from outside
// with toHtmlEscaped().

// A bare label that shows its text as written, for widgets that set their
// own font and palette (textLabel gives one in a theme style). Wrapped, it
// breaks a word longer than its line (a PlainLabel).
QLabel* plainLabel(const QString& text = {}, QWidget* parent = nullptr);

// `text` in the form a tooltip shows literally.
QString plainToolTip(const QString& text);

// `text` in the form a button or checkbox shows as written: "R&D" would
// otherwise read "RD" and take Alt+D.
QString literalButtonText(const QString& text);

}  // namespace stocura
