#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace stocura {

class ProviderContainer;

// Where the import template may go, in order: the downloads folder (when the
// system reports one), the documents folder, the application's support
// folder, the temporary folder. Throws when the folders cannot be asked for.
QCoro::Task<QStringList> templateCandidateFolders(ProviderContainer& container);

// Opens the file in another application; when that is refused, its folder.
// True when either opened.
QCoro::Task<bool> openDownloadedTemplate(QString path, ProviderContainer& container);

}  // namespace stocura
