#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

#include "plugins/ble_central.h"

namespace stocura {

// The service, notify characteristic and write characteristic through which
// the link talks to the reader, with the score that chose them.
struct RfidSelection {
    QString serviceUuid;
    std::shared_ptr<plugins::BleCharacteristic> notifyCharacteristic;
    std::shared_ptr<plugins::BleCharacteristic> writeCharacteristic;
    int score = 0;
};

// Chooses the reader's GATT roles by an additive score: vendor-specific UUIDs
// and the 0xFF00/0xFF01/0xFF02 family first, ties to the earliest candidate.
// No UUID of the reader is fixed, so readers with other layouts still work.
class RfidRoleSelection {
public:
    // Lower-case 128-bit text; 16- and 32-bit short forms are placed inside
    // the Bluetooth base UUID.
    static QString normalizeUuid(const QString& text);
    // The assigned 16-bit number of a UUID in the base form, else none.
    static std::optional<int> assignedUuid(const QString& text);
    static bool isVendorSpecificServiceUuid(const QString& text);
    static bool isVendorSpecificCharacteristicUuid(const QString& text);

    static int score(const plugins::BleService& service, const plugins::BleCharacteristic& notify,
                     const plugins::BleCharacteristic& write);
    static std::optional<RfidSelection> select(const std::vector<plugins::BleService>& services);

    // The diagnostic dump: one line per service.
    static QString describeCharacteristic(const plugins::BleCharacteristic& characteristic);
    static QStringList describeServices(const QString& deviceId, const std::vector<plugins::BleService>& services);
};

}  // namespace stocura
