#pragma once

#include <QByteArray>
#include <QString>

namespace stocura {

// The standard media type of a file name's extension ("text/csv",
// "image/png", …), for the content type of an upload's file part;
// "application/octet-stream" when the name has no extension of a known type.
// Only the name is looked at, never the file's bytes.
QByteArray mediaTypeFor(const QString& fileName);

}  // namespace stocura
