#pragma once

#include <QWidget>

#include "core/routes/route_result.h"
#include "features/device_page/data/models/ble_connection_state.h"

namespace stocura {

class CustomButton;
class CustomOutlinedButton;

// Asks before the user's disconnect: "Disconnect" ends the link and closes
// the sheet, "Cancel" only closes it.
class DisconnectSheet : public QWidget {
    Q_OBJECT
public:
    explicit DisconnectSheet(BleDevice device, QWidget* parent = nullptr);
    CustomButton* disconnectButton() const { return disconnect_; }
    CustomOutlinedButton* cancelButton() const { return cancel_; }

private:
    void close();
    CustomButton* disconnect_;
    CustomOutlinedButton* cancel_;
};

// Opens the disconnect sheet (dismissible, draggable) over the navigator of
// `context`.
RouteResult showDisconnectSheet(const QWidget* context, const BleDevice& device);

}  // namespace stocura
