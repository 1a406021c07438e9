#include "desktop_file_opener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace stocura::plugins {

QCoro::Task<bool> DesktopFileOpener::open(QString path) {
    // Only what exists on this machine: a made-up path never reaches the
    // desktop, which might otherwise try it as a link.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) co_return false;
    co_return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

}  // namespace stocura::plugins
