/*
 * Export bytes are saved to disk here, trying standard folders in turn.
 * writeExportToWritableDirectory gets the folder list from exportCandidateFolders, then calls
 * writeFileWhole for each distinct folder until one succeeds. Each FileWriteError along the way is
 * logged and its text kept, so that the final AppException can quote the last one.
 */
#include "features/audit/provider/results/result_export.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include "core/error/app_exception.h"
#include "features/audit/provider/results/scan_results_log.h"

namespace stocura::results {

FileWriteError::FileWriteError(const QString& reason, const QString& path)
    : std::runtime_error(QStringLiteral("FileSystemException: %1, path = '%2'").arg(reason, path).toStdString()) {}

QString exportFileName(std::int64_t scanId, qint64 msSinceEpoch) {
    // For example, scan 42 at 1000 ms gives "scan_export_42_1000.xlsx".
    return QStringLiteral("scan_export_%1_%2.xlsx").arg(scanId).arg(msSinceEpoch);
}

void writeFileWhole(const QString& path, const QByteArray& bytes) {
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) throw FileWriteError(QStringLiteral("Cannot create folder"), folder);
    QSaveFile file(path);
    // Unbuffered: a short write (a full disk, a size limit) shows in the
    // count written here; a buffered one could slip through to commit().
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) throw FileWriteError(file.errorString(), path);
    if (file.write(bytes) != bytes.size()) {
        const QString reason =
            file.error() == QFileDevice::NoError ? QStringLiteral("Short write") : file.errorString();
        // This abandons the save, so an existing target stays untouched.
        file.cancelWriting();
        throw FileWriteError(reason, path);
    }
    // commit() flushes, syncs and renames over the target; on failure the
    // temporary file is removed and the target left as it was.
    if (!file.commit()) throw FileWriteError(file.errorString(), path);
}

QCoro::Task<QStringList> exportCandidateFolders(std::shared_ptr<plugins::StandardFolders> folders) {
    QStringList out;
    // A system without a downloads folder simply skips that candidate.
    if (const std::optional<QString> downloads = co_await folders->downloads()) out.append(*downloads);
    out.append(co_await folders->documents());
    out.append(co_await folders->applicationSupport());
    out.append(co_await folders->temporary());
    co_return out;
}

QCoro::Task<QString> writeExportToWritableDirectory(QByteArray bytes, QString fileName,
                                                    std::shared_ptr<plugins::StandardFolders> folders) {
    const QStringList candidates = co_await exportCandidateFolders(folders);
    QSet<QString> tried;
    std::optional<QString> lastError;
    for (const QString& folder : candidates) {
        // A folder that appears twice in the list, for example two lookups giving the same path,
        // is tried only once.
        if (tried.contains(folder)) continue;
        tried.insert(folder);
        const QString path = folder + QLatin1Char('/') + fileName;
        try {
            writeFileWhole(path, bytes);
            co_return path;
        } catch (const FileWriteError& error) {
            // The failure is kept so that the final exception can name it.
            lastError = error.toString();
            qCDebug(lcScanResults).noquote()
                << "Unable to save export to " + folder + ". Falling back. Error: " + *lastError;
        }
    }
    QString message = QStringLiteral("No writable folder available for export.");
    if (lastError) message += QStringLiteral(" Last error: ") + *lastError;
    throw AppException(message);
}

}  // namespace stocura::results
