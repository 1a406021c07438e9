#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

#include "features/device_page/data/models/ble_connection_state.h"

class QStackedLayout;

namespace stocura {

class ConnectedView;
class ConnectingSheet;
class DeviceConnectionNotifier;
class NotConnectedView;
class ReaderAppBar;

// "/device": find a reader, connect to it, end the link. Shows
// NotConnectedView or ConnectedView from the link state and opens the
// connecting and connected sheets as the link moves.
class DevicePage : public QWidget {
    Q_OBJECT
public:
    explicit DevicePage(std::shared_ptr<DeviceConnectionNotifier> link, QWidget* parent = nullptr);
    // The route's factory: the link of the state container.
    static QWidget* create();

    NotConnectedView* notConnectedView() const { return notConnected_; }
    ConnectedView* connectedView() const { return connected_; }
    QWidget* content() const { return content_; }

    // The search action: a new scan and the list sheet.
    void _handleSearchPressed();

private:
    void render(const BleConnectionState& state);
    void onLinkChanged(const BleConnectionState& previous, const BleConnectionState& next);

    std::shared_ptr<DeviceConnectionNotifier> link_;
    ReaderAppBar* appBar_;
    QWidget* content_;
    QStackedLayout* stack_;
    NotConnectedView* notConnected_;
    ConnectedView* connected_ = nullptr;
    // The connecting sheet this page opened, while it is open.
    QPointer<ConnectingSheet> connectingSheet_;
};

}  // namespace stocura
