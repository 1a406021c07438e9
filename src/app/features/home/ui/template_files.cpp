/*
 * Lists the folders the import template may be saved to, and opens a saved template, both as
 * coroutines over Qt's standard locations and desktop services; neither one reads the container
 * passed in.
 */
#include "features/home/ui/template_files.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include "state/provider.h"

namespace stocura {

QCoro::Task<QStringList> templateCandidateFolders(ProviderContainer&) {
    QStringList folders;
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // Only the downloads folder is skipped when the system reports none; the other three are
    // appended as reported.
    if (!downloads.isEmpty()) folders.append(downloads);
    folders.append(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    folders.append(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    folders.append(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
    co_return folders;
}

QCoro::Task<bool> openDownloadedTemplate(QString path, ProviderContainer&) {
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path))) co_return true;
    // Reached only when opening the file itself fails; the result then depends on opening its
    // folder alone.
    co_return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

}  // namespace stocura
