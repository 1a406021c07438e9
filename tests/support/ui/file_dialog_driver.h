#pragma once

#include <QString>

class QFileDialog;

namespace stocura::testing {

// Drives Qt's own (non-native) file dialog as a user does.

// The visible file dialog once one is open (the event loop runs meanwhile),
// or null after `limitMs`.
QFileDialog* waitForFileDialog(int limitMs = 20000);

// Pastes `text` (a path) over what the file name field holds and clicks the
// dialog's Open (or Save).
void enterInFileDialog(QFileDialog* dialog, const QString& text);

// Whether no file dialog is left visible.
bool noFileDialogShown();

}  // namespace stocura::testing
