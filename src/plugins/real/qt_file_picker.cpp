#include "qt_file_picker.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

#include <qcoro/qcorosignal.h>

namespace stocura::plugins {

namespace {
// "Spreadsheets (*.csv *.CSV *.xls ...)": both cases, since the dialog
// matches names case-sensitively on some systems.
QString nameFilter(const QStringList& extensions) {
    QStringList patterns;
    for (const QString& e : extensions) {
        patterns << QStringLiteral("*.") + e.toLower();
        if (e.toUpper() != e.toLower()) patterns << QStringLiteral("*.") + e.toUpper();
    }
    return QStringLiteral("Files (%1)").arg(patterns.join(QLatin1Char(' ')));
}
}  // namespace

QCoro::Task<std::optional<std::vector<FilePicker::PickedFile>>> QtFilePicker::pickFiles(QString title,
                                                                                        QStringList extensions,
                                                                                        bool allowMultiple) {
    QPointer<QFileDialog> dialog = new QFileDialog(QApplication::activeWindow(), title);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(allowMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    if (!extensions.isEmpty()) dialog->setNameFilter(nameFilter(extensions));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog || result != QDialog::Accepted || dialog->selectedFiles().isEmpty()) co_return std::nullopt;
    std::vector<PickedFile> files;
    for (const QString& path : dialog->selectedFiles()) files.push_back({QFileInfo(path).fileName(), path});
    co_return files;
}

}  // namespace stocura::plugins
