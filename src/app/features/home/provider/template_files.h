#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace stocura::plugins {
class FileOpener;
class StandardFolders;
}  // namespace stocura::plugins

namespace stocura::home {

// Where the import template may go, in order: the downloads folder (when the
// system reports one), the documents folder, the application's support
// folder, the temporary folder. A failed lookup ends the download: its
// StandardFolderError is passed on.
QCoro::Task<QStringList> templateCandidateFolders(plugins::StandardFolders& folders);

// Opens the file in another application; when that is refused, its folder.
// True when either opened.
QCoro::Task<bool> openDownloadedTemplate(QString path, plugins::FileOpener& opener);

}  // namespace stocura::home
