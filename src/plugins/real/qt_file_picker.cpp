/*
 * Shows Qt's file dialog for choosing one or several existing files, optionally limited by an
 * extension filter, and turns the chosen paths into name and path pairs; a cancelled dialog gives
 * nullopt.
 */
#include "qt_file_picker.h"

#include <QFileDialog>
#include <QFileInfo>

#include "file_dialog_run.h"

namespace stocura::plugins {

namespace {
// "Spreadsheets (*.csv *.CSV *.xls ...)": both cases, since the dialog
// matches names case-sensitively on some systems.
QString nameFilter(const QStringList& extensions) {
    QStringList patterns;
    for (const QString& e : extensions) {
        // For example, {"csv", "Xls"} gives "*.csv *.CSV *.xls *.XLS".
        patterns << QStringLiteral("*.") + e.toLower();
        // An extension with no letters, such as "123", has one case only and adds a single
        // pattern.
        if (e.toUpper() != e.toLower()) patterns << QStringLiteral("*.") + e.toUpper();
    }
    return QStringLiteral("Files (%1)").arg(patterns.join(QLatin1Char(' ')));
}
}  // namespace

QCoro::Task<std::optional<std::vector<FilePicker::PickedFile>>> QtFilePicker::pickFiles(QString title,
                                                                                        QStringList extensions,
                                                                                        bool allowMultiple) {
    auto* dialog = new QFileDialog(fileDialogParent(), title);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(allowMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    // An empty list sets no filter, so the dialog shows every file.
    if (!extensions.isEmpty()) dialog->setNameFilter(nameFilter(extensions));
    const std::optional<QStringList> paths = co_await runFileDialog(dialog);
    if (!paths) co_return std::nullopt;
    std::vector<PickedFile> files;
    // The name is the last path component; for example, "/data/stock.csv" gives "stock.csv".
    for (const QString& path : *paths) files.push_back({QFileInfo(path).fileName(), path});
    co_return files;
}

}  // namespace stocura::plugins
