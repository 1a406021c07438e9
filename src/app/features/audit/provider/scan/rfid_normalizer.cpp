#include "features/audit/provider/scan/rfid_normalizer.h"

namespace stocura {

namespace {
// Only a-f upper-case into the kept range, so working on ASCII is exact.
// Writes through a pointer into room made up front: no growth checks per character.
void appendNormalized(QStringView text, std::string& out) {
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(text.size()));
    char* next = out.data() + start;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F')) {
            *next++ = static_cast<char>(u);
        } else if (u >= u'a' && u <= u'f') {
            *next++ = static_cast<char>(u - (u'a' - u'A'));
        }
    }
    out.resize(static_cast<std::size_t>(next - out.data()));
}
}  // namespace

std::string normalizeRfidAscii(QStringView text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    appendNormalized(text, out);
    return out;
}

void normalizeRfidAscii(QStringView text, std::string& out) {
    out.clear();
    appendNormalized(text, out);
}

QString normalizeRfid(QStringView text) { return QString::fromLatin1(normalizeRfidAscii(text)); }

}  // namespace stocura
