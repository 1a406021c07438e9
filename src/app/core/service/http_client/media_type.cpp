#include "core/service/http_client/media_type.h"

#include <QMimeDatabase>

namespace stocura {

QByteArray mediaTypeFor(const QString& fileName) {
    static const QByteArray kUnknown = "application/octet-stream";
    const QList<QMimeType> types = QMimeDatabase().mimeTypesForFileName(fileName);
    if (types.isEmpty()) return kUnknown;
    return types.first().name().toLatin1();
}

}  // namespace stocura
