#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QCheckBox;
class QHBoxLayout;
class QVBoxLayout;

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

// The frame of a tray page: the app bar, the slot its body is drawn into,
// then the bar of action buttons (empty; the page fills it).
struct TrayPageFrame {
    QVBoxLayout* bodySlot;
    QHBoxLayout* actions;
};
TrayPageFrame buildTrayPageFrame(QWidget* page, QWidget* appBar);

// Puts a new empty body into `slot` and returns its column. The old body
// leaves the tree at once and is deleted on the next turn: the tap that
// changed the state may still be running inside it.
QVBoxLayout* replaceTrayBody(QVBoxLayout* slot, QWidget*& body);

// Category chips, the heading row and its rule, then a scroll area named
// `listName`. Returns the column the rows go into; the caller ends it with a
// stretch.
QVBoxLayout* addTrayList(QVBoxLayout* column, const QStringList& categories, const QString& selected,
                         std::function<void(const QString&)> onCategory, const QStringList& headings,
                         const QString& listName);

}  // namespace stocura
