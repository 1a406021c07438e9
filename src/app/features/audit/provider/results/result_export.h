#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "plugins/standard_folders.h"

namespace stocura::results {

// A file that could not be written. Its text form names the file and the
// system's reason.
class FileWriteError : public std::runtime_error {
public:
    FileWriteError(const QString& reason, const QString& path);
    QString toString() const { return QString::fromUtf8(what()); }
};

// "scan_export_<scan id>_<ms since epoch>.xlsx".
QString exportFileName(std::int64_t scanId, qint64 msSinceEpoch);

// Writes `bytes` to `path`, creating missing folders. The bytes go to a
// temporary file beside the target, are flushed, then renamed over it: a
// failure leaves no partial file and an existing file at `path` whole.
// Throws FileWriteError.
void writeFileWhole(const QString& path, const QByteArray& bytes);

// The folders an export may go to, in order: downloads (when the system has
// one), documents, application support, temporary. All are looked up before
// anything is written; a failed lookup fails the whole call.
QCoro::Task<QStringList> exportCandidateFolders(std::shared_ptr<plugins::StandardFolders> folders);

// Writes the export into the first candidate folder that takes it (each
// distinct path tried once) and returns the file's path ("<folder>/<name>").
// When none does: AppException "No writable folder available for export."
// with " Last error: " and the last failure's text.
QCoro::Task<QString> writeExportToWritableDirectory(QByteArray bytes, QString fileName,
                                                    std::shared_ptr<plugins::StandardFolders> folders);

}  // namespace stocura::results
