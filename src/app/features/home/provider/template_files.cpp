#include "features/home/provider/template_files.h"

#include <QFileInfo>

#include <optional>

#include "plugins/file_opener.h"
#include "plugins/standard_folders.h"

namespace stocura::home {

QCoro::Task<QStringList> templateCandidateFolders(plugins::StandardFolders& folders) {
    QStringList candidates;
    const std::optional<QString> downloads = co_await folders.downloads();
    if (downloads) candidates.append(*downloads);
    candidates.append(co_await folders.documents());
    candidates.append(co_await folders.applicationSupport());
    candidates.append(co_await folders.temporary());
    co_return candidates;
}

QCoro::Task<bool> openDownloadedTemplate(QString path, plugins::FileOpener& opener) {
    if (co_await opener.open(path)) co_return true;
    // Built before the co_await: GCC 12 destroys a temporary of the awaited
    // expression twice once the call really suspends.
    const QString folder = QFileInfo(path).absolutePath();
    co_return co_await opener.open(folder);
}

}  // namespace stocura::home
