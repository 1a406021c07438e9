/*
 * Maps a file name to a media type from its extension alone, using the system MIME database.
 */
#include "core/service/http_client/media_type.h"

#include <QMimeDatabase>
#include <QRegularExpression>

namespace stocura {

QByteArray mediaTypeFor(const QString& fileName) {
    static const QByteArray kUnknown = "application/octet-stream";
    // Only the extension counts: whole-name patterns ("README*",
    // "Makefile") are no extension.
    const QString name = fileName.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // No dot, or a dot at the very end as in "notes.", leaves no extension.
    if (dot < 0 || dot == name.size() - 1) return kUnknown;
    const QList<QMimeType> types =
        QMimeDatabase().mimeTypesForFileName(QStringLiteral("file.") + name.mid(dot + 1).toLower());
    if (types.isEmpty()) return kUnknown;
    return types.first().name().toLatin1();
}

}  // namespace stocura
