#pragma once

#include <QStringList>

#include <qcoro/qcorotask.h>
#include <optional>

class QFileDialog;
class QWidget;

namespace stocura::plugins {

// The window a file dialog belongs to: the active one, or none (then the
// dialog is a window of its own). Throws std::runtime_error with a text for
// the user when this process cannot show a dialog at all.
QWidget* fileDialogParent();

// Opens `dialog` (window-modal over its parent, no nested event loop) and
// gives the chosen paths once it is accepted with a selection, or none when
// it is rejected, closed or destroyed (its parent going away). The answer
// comes exactly once, on a later turn of the event loop: never from inside
// the dialog's own signals nor from a parent's destructor. The selection is
// read while the dialog is still there; the dialog is freed afterwards,
// also when the awaiting frame is dropped first. Takes ownership of `dialog`.
QCoro::Task<std::optional<QStringList>> runFileDialog(QFileDialog* dialog);

}  // namespace stocura::plugins
