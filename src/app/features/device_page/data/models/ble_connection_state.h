#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "plugins/ble_central.h"

namespace stocura {

enum class ConnectionStatus { disconnected, connecting, connected };

// One reader as the application knows it. Devices are compared by id.
struct BleDevice {
    QString id;    // the central's remote identifier
    QString name;  // display name
    plugins::BleDeviceHandle device;
};

// The fields a copyWith call changes; an absent field keeps its value.
struct BleConnectionStateChanges {
    std::optional<bool> isScanning{};
    std::optional<QList<BleDevice>> foundDevices{};
    std::optional<ConnectionStatus> connectionStatus{};
    std::optional<BleDevice> connectedDevice{};
    std::optional<QString> connectingDeviceId{};
    std::optional<QString> rfidServiceUuid{};
    std::optional<QString> rfidCharacteristicUuid{};
    std::optional<QString> rfidWriteCharacteristicUuid{};
    std::optional<QString> deviceVersion{};
    // Empties the six connection fields, even where a value is given above.
    bool clearConnection = false;
};

// The reader link's state. Deliberately without equality: every new value is
// published, also one equal to the last.
struct BleConnectionState {
    bool isScanning = false;
    QList<BleDevice> foundDevices;  // order of first sighting
    ConnectionStatus connectionStatus = ConnectionStatus::disconnected;
    std::optional<BleDevice> connectedDevice;
    std::optional<QString> connectingDeviceId;
    std::optional<QString> rfidServiceUuid;              // chosen GATT service
    std::optional<QString> rfidCharacteristicUuid;       // chosen notify characteristic
    std::optional<QString> rfidWriteCharacteristicUuid;  // chosen write characteristic
    std::optional<QString> deviceVersion;                // "major.minor" once the reader answered

    BleConnectionState copyWith(const BleConnectionStateChanges& c) const {
        BleConnectionState next = *this;
        if (c.isScanning) next.isScanning = *c.isScanning;
        if (c.foundDevices) next.foundDevices = *c.foundDevices;
        if (c.connectionStatus) next.connectionStatus = *c.connectionStatus;
        if (c.clearConnection) {
            next.connectedDevice.reset();
            next.connectingDeviceId.reset();
            next.rfidServiceUuid.reset();
            next.rfidCharacteristicUuid.reset();
            next.rfidWriteCharacteristicUuid.reset();
            next.deviceVersion.reset();
            return next;
        }
        if (c.connectedDevice) next.connectedDevice = c.connectedDevice;
        if (c.connectingDeviceId) next.connectingDeviceId = c.connectingDeviceId;
        if (c.rfidServiceUuid) next.rfidServiceUuid = c.rfidServiceUuid;
        if (c.rfidCharacteristicUuid) next.rfidCharacteristicUuid = c.rfidCharacteristicUuid;
        if (c.rfidWriteCharacteristicUuid) next.rfidWriteCharacteristicUuid = c.rfidWriteCharacteristicUuid;
        if (c.deviceVersion) next.deviceVersion = c.deviceVersion;
        return next;
    }
};

}  // namespace stocura
