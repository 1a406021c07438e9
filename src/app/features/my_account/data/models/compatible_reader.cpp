/*
 * Reads a compatible reader entry leniently, so a missing key becomes 0 or an empty string. The
 * description is also offered with CRLF line endings turned into LF and outer whitespace trimmed.
 */
#include "features/my_account/data/models/compatible_reader.h"

namespace stocura {

CompatibleReader CompatibleReader::fromJson(const json::ObjectReader& reader) {
    CompatibleReader out;
    out.id = reader.optionalInt("id").value_or(0);
    out.name = reader.optionalString("name").value_or(QString());
    out.description = reader.optionalString("description").value_or(QString());
    out.imageUrl = reader.optionalString("image_url").value_or(QString());
    out.detailPageUrl = reader.optionalString("detail_page_url").value_or(QString());
    return out;
}

QString CompatibleReader::normalizedDescription() const {
    QString text = description;
    // Line endings are normalised before trimming, so "a\r\nb\r\n" becomes "a\nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.trimmed();
}

}  // namespace stocura
