/*
 * Saves the import template by trying candidate folders in turn and stopping at the first that
 * accepts the file. Each attempt creates the folder, writes through QSaveFile and commits. A
 * failure is logged and the next folder tried; only the last error reaches the exception thrown
 * when none succeeds.
 */
#include "features/home/provider/template_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <optional>

#include "core/error/app_exception.h"
#include "features/home/provider/home_log.h"

namespace stocura::home {

namespace {

// The error text of one folder, or none when the file was written.
std::optional<QString> writeInto(const QString& folder, const QByteArray& bytes, QString* written) {
    if (!QDir().mkpath(folder)) return QStringLiteral("Cannot create folder '%1'").arg(folder);
    // The path's own parent is created as well; with the present plain file name it is the folder
    // itself, made absolute.
    const QString path = folder + QLatin1Char('/') + QString::fromLatin1(kTemplateFileName);
    const QString parent = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(parent)) return QStringLiteral("Cannot create folder '%1'").arg(parent);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QStringLiteral("Cannot open '%1': %2").arg(path, file.errorString());
    // A short write is cancelled, so the temporary file is dropped and any earlier template at the
    // path stays as it was.
    if (file.write(bytes) != bytes.size()) {
        const QString error = QStringLiteral("Cannot write '%1': %2").arg(path, file.errorString());
        file.cancelWriting();
        return error;
    }
    if (!file.commit()) return QStringLiteral("Cannot save '%1': %2").arg(path, file.errorString());
    *written = path;
    return std::nullopt;
}

}  // namespace

QString writeTemplateToWritableDirectory(const QByteArray& bytes, const QStringList& candidateFolders) {
    QSet<QString> tried;
    std::optional<QString> lastError;
    for (const QString& folder : candidateFolders) {
        // Empty entries and repeats are skipped: ["a", "", "a", "b"] tries "a", then "b".
        if (folder.isEmpty() || tried.contains(folder)) continue;
        tried.insert(folder);
        QString written;
        const std::optional<QString> error = writeInto(folder, bytes, &written);
        if (!error) return written;
        lastError = error;
        qCWarning(lcHome).noquote() << "Unable to save template to " + folder + ". Falling back. Error: " + *error;
    }
    QString message = QStringLiteral("No writable folder available for template download.");
    if (lastError) message += QStringLiteral(" Last error: ") + *lastError;
    throw AppException(message);
}

}  // namespace stocura::home
