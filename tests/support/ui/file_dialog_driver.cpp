#include "file_dialog_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

namespace stocura::testing {

namespace {
QFileDialog* shownFileDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}
}  // namespace

QFileDialog* waitForFileDialog(int limitMs) {
    (void)QTest::qWaitFor([] { return shownFileDialog() != nullptr; }, limitMs);  // null when it never shows
    return shownFileDialog();
}

void enterInFileDialog(QFileDialog* dialog, const QString& text) {
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!field) return;
    // Pasted whole: typed key by key, every folder on the way is selected in
    // the dialog's list as it is completed, and Open would go to the first.
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    // The field keeps its Return: the user clicks the dialog's Open (or Save).
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!buttons) return;
    for (QAbstractButton* button : buttons->buttons())
        if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) QTest::mouseClick(button, Qt::LeftButton);
}

bool noFileDialogShown() { return shownFileDialog() == nullptr; }

}  // namespace stocura::testing
