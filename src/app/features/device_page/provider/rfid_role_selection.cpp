/*
 * Picks which GATT service and which pair of characteristics carry the RFID reader link, and
 * formats the discovered GATT tree as log text. normalizeUuid turns each UUID into lower-case
 * 128-bit text, so assignedUuid, the vendor checks, score and the describe functions all compare
 * one form. select goes service by service and collects the characteristics that can notify or
 * indicate and those that can write. It then scores every notify/write pair with score and keeps
 * the highest. A later pair replaces the kept one only with a strictly higher score. All members
 * are static and keep no state.
 */
#include "features/device_page/provider/rfid_role_selection.h"

namespace stocura {

namespace {

// Tail of every UUID in the Bluetooth base form; short forms are expanded onto it, and
// assignedUuid recognises base-form UUIDs by it.
const QString kBaseSuffix = QStringLiteral("-0000-1000-8000-00805f9b34fb");

// Accepts only lower-case hex digits, so callers lower-case the text first; an empty string is not
// hex.
bool isHex(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace

QString RfidRoleSelection::normalizeUuid(const QString& text) {
    QString t = text.trimmed().toLower();
    // Braces are stripped before the 0x prefix, so "{0x180A}" becomes "{0x180a}", then "0x180a",
    // then "180a".
    if (t.startsWith('{') && t.endsWith('}')) t = t.mid(1, t.size() - 2);
    if (t.startsWith(QStringLiteral("0x"))) t = t.mid(2);
    // Short forms stand for their place inside the base UUID.
    if (t.size() == 4 && isHex(t)) return QStringLiteral("0000") + t + kBaseSuffix;
    // Example: "180a" is 4 hex digits and becomes "0000180a" plus the suffix; an 8-digit form
    // already fills the first group.
    if (t.size() == 8 && isHex(t)) return t + kBaseSuffix;
    // Anything else, such as a hyphenated 128-bit UUID, comes back only trimmed, lower-cased and
    // unwrapped.
    return t;
}

std::optional<int> RfidRoleSelection::assignedUuid(const QString& text) {
    const QString t = normalizeUuid(text);
    // Only base-form UUIDs whose first group starts with 0000 carry a 16-bit assigned number,
    // which is the four digits after that prefix.
    if (!t.endsWith(kBaseSuffix) || !t.startsWith(QStringLiteral("0000")) || t.size() < 8) return std::nullopt;
    const QString digits = t.mid(4, 4);
    if (!isHex(digits)) return std::nullopt;
    // Example: "2a19" normalises to "00002a19" plus the suffix; the digits "2a19" give 0x2A19.
    return digits.toInt(nullptr, 16);
}

bool RfidRoleSelection::isVendorSpecificServiceUuid(const QString& text) {
    const auto n = assignedUuid(text);
    // True for anything that is not a 16-bit number in 0x1800–0x27FF, including every full 128-bit
    // UUID. For example 0xFFF0 (65520) lies outside the range and counts as vendor-specific.
    return !(n && *n >= 0x1800 && *n <= 0x27FF);
}

bool RfidRoleSelection::isVendorSpecificCharacteristicUuid(const QString& text) {
    const auto n = assignedUuid(text);
    // Same rule as for services, with the range 0x2900–0x2BFF.
    return !(n && *n >= 0x2900 && *n <= 0x2BFF);
}

int RfidRoleSelection::score(const plugins::BleService& service, const plugins::BleCharacteristic& notify,
                             const plugins::BleCharacteristic& write) {
    const QString s = normalizeUuid(service.uuid);
    const QString n = normalizeUuid(notify.uuid());
    const QString w = normalizeUuid(write.uuid());
    const auto np = notify.properties();
    const auto wp = write.properties();

    int score = 0;
    if (isVendorSpecificServiceUuid(s)) score += 100;
    if (isVendorSpecificCharacteristicUuid(n)) score += 40;
    if (isVendorSpecificCharacteristicUuid(w)) score += 40;
    // The substring tests run on the whole normalised text, suffix included, so a family tag can
    // match anywhere in a 128-bit UUID.
    if (s.contains(QStringLiteral("fff")) || n.contains(QStringLiteral("fff")) || w.contains(QStringLiteral("fff")))
        score += 20;
    if (s.contains(QStringLiteral("ff00"))) score += 80;
    if (n.contains(QStringLiteral("ff01"))) score += 90;
    if (w.contains(QStringLiteral("ff02"))) score += 90;
    if (np.notify) score += 10;
    if (np.indicate) score += 5;
    if (wp.writeWithoutResponse) score += 10;
    if (wp.write) score += 8;
    // A characteristic that both notifies and writes can pair with itself; this penalty ranks such
    // a pair below two distinct characteristics with the same other weights.
    if (n == w) score -= 30;
    if (service.characteristics.size() < 5) score += 3;
    // Example: service ff00, notify ff01 with notify, write ff02 with writeWithoutResponse, three
    // characteristics: 100+40+40+80+90+90+10+10+3 = 463, with no "fff" bonus.
    return score;
}

std::optional<RfidSelection> RfidRoleSelection::select(const std::vector<plugins::BleService>& services) {
    using CharPtr = std::shared_ptr<plugins::BleCharacteristic>;
    std::optional<RfidSelection> best;
    for (const auto& service : services) {
        std::vector<CharPtr> notifyList;
        std::vector<CharPtr> writeList;
        for (const auto& c : service.characteristics) {
            // Null entries are skipped here and in the describe functions.
            if (!c) continue;
            const auto p = c->properties();
            // A characteristic with both kinds of property goes into both lists.
            if (p.notify || p.indicate) notifyList.push_back(c);
            if (p.write || p.writeWithoutResponse) writeList.push_back(c);
        }
        // In the 0xFF00 service, 0xFF01 and 0xFF02 come first whatever their
        // properties say.
        if (normalizeUuid(service.uuid).contains(QStringLiteral("ff00"))) {
            // Builds a new order. First come the service's characteristics whose UUID contains the
            // tag, even those without the matching property. Then come the old entries without the
            // tag, so no entry appears twice.
            auto prefer = [&](const std::vector<CharPtr>& old, const QString& tag) {
                std::vector<CharPtr> list;
                for (const auto& c : service.characteristics)
                    if (c && normalizeUuid(c->uuid()).contains(tag)) list.push_back(c);
                for (const auto& c : old)
                    if (!normalizeUuid(c->uuid()).contains(tag)) list.push_back(c);
                return list;
            };
            notifyList = prefer(notifyList, QStringLiteral("ff01"));
            writeList = prefer(writeList, QStringLiteral("ff02"));
        }
        // A service that lacks either role offers no pair and is passed over.
        if (notifyList.empty() || writeList.empty()) continue;
        for (const auto& n : notifyList) {
            for (const auto& w : writeList) {
                const int s = score(service, *n, *w);
                // Strict > keeps the earliest pair on a tie; best stays empty when no service has
                // both roles.
                if (!best || s > best->score) best = RfidSelection{service.uuid, n, w, s};
            }
        }
    }
    return best;
}

QString RfidRoleSelection::describeCharacteristic(const plugins::BleCharacteristic& characteristic) {
    const auto p = characteristic.properties();
    QStringList names;
    if (p.notify) names << QStringLiteral("notify");
    if (p.indicate) names << QStringLiteral("indicate");
    if (p.write) names << QStringLiteral("write");
    if (p.writeWithoutResponse) names << QStringLiteral("writeWithoutResponse");
    if (p.read) names << QStringLiteral("read");
    // Example: a characteristic with notify and read gives "<uuid> [notify, read]"; with none of
    // the listed properties the brackets are empty.
    return normalizeUuid(characteristic.uuid()) + " [" + names.join(QStringLiteral(", ")) + "]";
}

QStringList RfidRoleSelection::describeServices(const QString& deviceId,
                                                const std::vector<plugins::BleService>& services) {
    QStringList lines;
    for (const auto& service : services) {
        QStringList chars;
        for (const auto& c : service.characteristics)
            if (c) chars << describeCharacteristic(*c);
        // One line per service, with its non-null characteristics joined by " | ".
        lines << QStringLiteral("BLE GATT ") + deviceId + QStringLiteral(" service ") + normalizeUuid(service.uuid) +
                     QStringLiteral(": ") + chars.join(QStringLiteral(" | "));
    }
    return lines;
}

}  // namespace stocura
