#pragma once

#include <QWidget>

#include "features/device_page/data/models/ble_connection_state.h"

class QLabel;

namespace stocura {

// The device page with a reader: its name in a grey box and "Disconnect",
// which asks first in the disconnect sheet.
class ConnectedView : public QWidget {
    Q_OBJECT
public:
    explicit ConnectedView(BleDevice device, QWidget* parent = nullptr);
    const BleDevice& device() const { return device_; }
    QWidget* disconnectButton() const { return disconnect_; }

private:
    BleDevice device_;
    QWidget* disconnect_;
};

}  // namespace stocura
