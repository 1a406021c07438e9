#pragma once

#include <QVariant>
#include <QWidget>

#include <optional>

#include "time/scheduler.h"

class QAbstractButton;

namespace stocura::stock_taking {

// A choice sheet that leads to the file picker closes first and waits this
// long, so the picker does not open over a sheet still going away.
inline constexpr Millis kPickerDelay{300};

// What the user chose in an import choice sheet (the value it closes with).
enum class ImportChoice { Link = 1, File = 2 };

// The sheet that offers a link or a file: a drag handle, the bold title with
// a close icon, "Google sheet link" and "Import file CSV, XLS, XLSX". It
// closes with the choice as an int, or with nothing.
class ImportChoiceSheet : public QWidget {
    Q_OBJECT
public:
    // `namePrefix` names its buttons: <prefix>Close, <prefix>Link, <prefix>File.
    ImportChoiceSheet(const QString& title, const QString& namePrefix, QWidget* parent = nullptr);

    QAbstractButton* linkRow() const { return link_; }
    QAbstractButton* fileRow() const { return file_; }
    QAbstractButton* closeButton() const { return close_; }

    static std::optional<ImportChoice> choiceOf(const QVariant& result);

private:
    QAbstractButton* link_;
    QAbstractButton* file_;
    QAbstractButton* close_;
};

}  // namespace stocura::stock_taking
