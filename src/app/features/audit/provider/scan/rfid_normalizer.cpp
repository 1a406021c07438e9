#include "features/audit/provider/scan/rfid_normalizer.h"

namespace stocura {

namespace {
// Only a-f upper-case into the kept range, so working on ASCII is exact.
template <class Out>
void appendNormalized(QStringView text, Out& out) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F')) {
            out.push_back(static_cast<char>(u));
        } else if (u >= u'a' && u <= u'f') {
            out.push_back(static_cast<char>(u - (u'a' - u'A')));
        }
    }
}
}  // namespace

std::string normalizeRfidAscii(QStringView text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    appendNormalized(text, out);
    return out;
}

QString normalizeRfid(QStringView text) { return QString::fromLatin1(normalizeRfidAscii(text)); }

}  // namespace stocura
