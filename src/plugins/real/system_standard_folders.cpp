/*
 * Looks up the user's standard folders with QStandardPaths. Downloads is optional and gives
 * nullopt when the system has none, while documents, application support and temporary throw
 * StandardFolderError on an empty path.
 */
#include "system_standard_folders.h"

#include <QStandardPaths>

namespace stocura::plugins {

namespace {
QString required(QStandardPaths::StandardLocation location, const char* what) {
    const QString path = QStandardPaths::writableLocation(location);
    // For example, what = "documents" gives "the system has no documents folder".
    if (path.isEmpty()) throw StandardFolderError(std::string("the system has no ") + what + " folder");
    return path;
}
}  // namespace

QCoro::Task<std::optional<QString>> SystemStandardFolders::downloads() {
    const QString path = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (path.isEmpty()) co_return std::nullopt;
    co_return path;
}

QCoro::Task<QString> SystemStandardFolders::documents() {
    co_return required(QStandardPaths::DocumentsLocation, "documents");
}

QCoro::Task<QString> SystemStandardFolders::applicationSupport() {
    co_return required(QStandardPaths::AppDataLocation, "application support");
}

QCoro::Task<QString> SystemStandardFolders::temporary() {
    co_return required(QStandardPaths::TempLocation, "temporary");
}

}  // namespace stocura::plugins
