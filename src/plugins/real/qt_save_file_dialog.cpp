/*
 * Asks for a save path with Qt's file dialog, taking the default suffix from the filter's first
 * pattern; a cancelled dialog gives nullopt.
 */
#include "qt_save_file_dialog.h"

#include <QFileDialog>
#include <QRegularExpression>

#include "file_dialog_run.h"

namespace stocura::plugins {

namespace {
// "xlsx" of "Excel workbook (*.xlsx)": a name typed without a suffix gets it.
QString defaultSuffix(const QString& filter) {
    // Static, so the pattern is compiled once.
    static const QRegularExpression firstPattern(QStringLiteral("\\*\\.(\\w+)"));
    // Only the first "*.ext" counts. With no match the capture is an empty string, and no suffix
    // is added.
    return firstPattern.match(filter).captured(1);
}
}  // namespace

QCoro::Task<std::optional<QString>> QtSaveFileDialog::chooseSavePath(QString title, QString suggestedPath,
                                                                     QString filter) {
    auto* dialog = new QFileDialog(fileDialogParent(), title, suggestedPath, filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(defaultSuffix(filter));
    const std::optional<QStringList> paths = co_await runFileDialog(dialog);
    if (!paths) co_return std::nullopt;
    // A save dialog in AnyFile mode yields a single path, so the first one is the answer.
    co_return paths->constFirst();
}

}  // namespace stocura::plugins
