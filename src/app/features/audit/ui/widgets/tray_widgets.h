#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QCheckBox;

namespace stocura {

// Pieces the two tray selection pages share.

// The title bar: an optional back arrow, the title, then a search icon that
// does nothing and, optionally, a close icon.
QWidget* trayAppBar(const QString& title, std::function<void()> onBack, std::function<void()> onClose);

// The four category chips; the selected one is filled blue. Tapping another
// chip runs `onChange` with its text; tapping the selected one does nothing.
QWidget* trayCategoryChips(const QStringList& categories, const QString& selected,
                           std::function<void(const QString&)> onChange);

// A table row: texts in columns, the first one stretching; optionally a
// checkbox in front. With `onTap` the whole row is the tap target.
QWidget* trayRow(const QStringList& texts, std::optional<bool> checked, std::function<void()> onTap,
                 bool header = false);

}  // namespace stocura
