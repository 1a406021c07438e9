#pragma once

#include <QString>

#include <vector>

#include "plugins/ble_central.h"

namespace stocura::sim {

struct SimCharacteristicDef {
    QString uuid;
    plugins::BleCharacteristicProperties properties;
};

struct SimServiceDef {
    QString uuid;
    std::vector<SimCharacteristicDef> characteristics;
};

using SimGattLayout = std::vector<SimServiceDef>;

// GATT layouts a simulated reader can present.
struct SimGattLayouts {
    static plugins::BleCharacteristicProperties props(bool notify, bool indicate, bool write, bool writeNoResponse,
                                                      bool read = false) {
        plugins::BleCharacteristicProperties p;
        p.notify = notify;
        p.indicate = indicate;
        p.write = write;
        p.writeWithoutResponse = writeNoResponse;
        p.read = read;
        return p;
    }
    static QString base(const char* shortUuid) {
        return QStringLiteral("0000") + QLatin1String(shortUuid) + QStringLiteral("-0000-1000-8000-00805f9b34fb");
    }

    // Generic access and device information, then the reader's 0xFF00
    // service with 0xFF01 (notify) and 0xFF02 (write).
    static SimGattLayout canonical() {
        return {
            {base("1800"), {{base("2a00"), props(false, false, false, false, true)}}},
            {base("180a"), {{base("2a29"), props(false, false, false, false, true)}}},
            {base("ff00"),
             {{base("ff01"), props(true, false, false, false)}, {base("ff02"), props(false, false, true, true)}}},
        };
    }
    // Nothing that offers notify and write in one service.
    static SimGattLayout unsuitable() {
        return {
            {base("1800"), {{base("2a00"), props(false, false, false, false, true)}}},
            {base("180f"), {{base("2a19"), props(true, false, false, false, true)}}},
        };
    }
};

}  // namespace stocura::sim
