#include "qt_save_file_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>

#include <qcoro/qcorosignal.h>

namespace stocura::plugins {

QCoro::Task<std::optional<QString>> QtSaveFileDialog::chooseSavePath(QString title, QString suggestedPath,
                                                                     QString filter) {
    QPointer<QFileDialog> dialog = new QFileDialog(QApplication::activeWindow(), title, suggestedPath, filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog || result != QDialog::Accepted || dialog->selectedFiles().isEmpty()) co_return std::nullopt;
    co_return dialog->selectedFiles().constFirst();
}

}  // namespace stocura::plugins
