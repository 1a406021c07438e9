#include "file_dialog_run.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>

#include <memory>
#include <stdexcept>

#include "async/completion.h"

namespace stocura::plugins {

namespace {
const char* const kCannotOpen = "The file dialog could not be opened.";
}  // namespace

QWidget* fileDialogParent() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) throw std::runtime_error(kCannotOpen);
    return QApplication::activeWindow();
}

QCoro::Task<std::optional<QStringList>> runFileDialog(QFileDialog* dialog) {
    // Frees the dialog however this frame ends; an answer that arrives after
    // the frame went is dropped.
    struct Owner {
        QPointer<QFileDialog> dialog;
        std::shared_ptr<bool> waiting = std::make_shared<bool>(true);
        ~Owner() {
            *waiting = false;
            if (dialog) dialog->deleteLater();
        }
    };
    const Owner owner{dialog};
    Completion<std::optional<QStringList>> done;
    // Resumed from the loop: the dialog's finished() and destroyed() come
    // while it (or its parent) is still busy, and the waiter may go on to
    // delete or reuse either.
    const auto answer = [done, waiting = owner.waiting](std::optional<QStringList> paths) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [done, waiting, paths]() mutable {
                if (*waiting) done.resolve(paths);
            },
            Qt::QueuedConnection);
    };
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, answer](int result) {
        const QStringList paths = dialog->selectedFiles();
        if (result == QDialog::Accepted && !paths.isEmpty())
            answer(paths);
        else
            answer(std::nullopt);
    });
    QObject::connect(dialog, &QObject::destroyed, QCoreApplication::instance(), [answer] { answer(std::nullopt); });
    dialog->open();
    if (!dialog->isVisible()) throw std::runtime_error(kCannotOpen);
    std::optional<QStringList> paths = co_await done;
    co_return paths;
}

}  // namespace stocura::plugins
