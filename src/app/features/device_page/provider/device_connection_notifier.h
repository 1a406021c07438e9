#pragma once

#include <QByteArray>
#include <QDateTime>

#include <qcoro/qcorotask.h>
#include <memory>
#include <optional>

#include "async/alive_token.h"
#include "core/service/plugins_provider.h"
#include "features/device_page/data/models/ble_connection_state.h"
#include "plugins/ble_central.h"
#include "state/event_stream.h"
#include "state/provider.h"
#include "state/state_notifier.h"
#include "time/scheduler.h"

namespace stocura {

// The one reader link of the application: discovery, connect, choice of the
// GATT roles, presence check, telling a real loss from a false alarm,
// reconnection, command writes and the raw notification stream. Link
// failures are logged and end in `disconnected`; they are never thrown at
// screens. Command operations throw with a message text.
class DeviceConnectionNotifier : public StateNotifier<BleConnectionState> {
public:
    // Timings of the link.
    static constexpr Millis kScanDuration{5000};
    static constexpr Millis kConnectTimeout{15000};
    static constexpr Millis kConnectWatchdog{20000};
    static constexpr Millis kKeepAlivePeriod{5000};
    static constexpr int kKeepAliveMissLimit = 2;
    static constexpr int kDisconnectVerifyRounds = 3;
    static constexpr Millis kDisconnectVerifyDelay{900};
    static constexpr Millis kPresenceGrace{12000};
    static constexpr Millis kReconnectDelay{1000};
    static constexpr Millis kInitialSettingsDelay{500};
    static constexpr Millis kInitialSettingsSpacing{200};

    DeviceConnectionNotifier(std::shared_ptr<plugins::BleCentral> central, std::shared_ptr<Scheduler> scheduler);
    ~DeviceConnectionNotifier() override;

    // A 5 s scan; results flow into foundDevices. Returns at once.
    void startDeviceDiscovery();
    void stopScanning();
    // Starts connecting; the outcome shows in connectionStatus.
    void connectToDevice(const BleDevice& device);
    // true: the user's action (closes the Bluetooth link, no automatic
    // reconnect); false: the holder's own teardown after a failure or loss.
    void disconnectDevice(bool terminateConnection = true);
    // Releases subscriptions and timers, ends the raw notification stream
    // (its listeners' onDone runs) and drops the state listeners; does not
    // disconnect the reader.
    void dispose();

    // Every notification of the reader, raw and in order; broadcast, nothing
    // replayed to late listeners. Lives across links until dispose closes it.
    EventStream<QByteArray>& rawNotificationStream() { return rawNotifications_; }

    // Writes one frame to the write characteristic. Throws std::logic_error
    // "BLE write characteristic not ready" without a complete link; errors of
    // the central's write reach the caller unchanged.
    QCoro::Task<> sendCommand(QByteArray frame);

    // Settings commands: an invalid argument throws the codec's
    // std::invalid_argument before anything is written.
    QCoro::Task<> sendVH88SetFilter(bool enabled);
    QCoro::Task<> sendVH88GetFilter();
    QCoro::Task<> sendVH88SetPower(int dBm);
    QCoro::Task<> sendVH88GetWorkingParams();
    QCoro::Task<> sendVH88SetKeyboardDelay(int delayMs);
    QCoro::Task<> sendVH88RestoreFactory();
    QCoro::Task<> sendVH88SetTime(QDateTime time);
    QCoro::Task<> sendVH88GetTime();
    QCoro::Task<> sendVH88SetInventoryInterval(int interval);
    QCoro::Task<> sendVH88GetInventoryInterval();
    QCoro::Task<> sendVH88SetTidUserParam(int startAddress, int area, int count, bool enabled);
    QCoro::Task<> sendVH88GetTidUserParam(int area);
    QCoro::Task<> sendVH88GetVersion();
    QCoro::Task<> sendVH88SwitchToScanCode();
    QCoro::Task<> sendVH88SwitchToRfid();

private:
    QCoro::Task<> runScan();
    QCoro::Task<> connectInBackground(plugins::BleDeviceHandle handle, quint64 attempt);
    QCoro::Task<> handleConnected(BleDevice device);
    QCoro::Task<> discoverRfidService(BleDevice device, quint64 attempt);
    QCoro::Task<> verifyDisconnect(BleDevice device);
    QCoro::Task<bool> isDeviceStillConnected(BleDevice device);
    QCoro::Task<> keepAliveTick(quint64 attempt);
    QCoro::Task<> reconnect(BleDevice device);
    QCoro::Task<> enableNotifications(std::shared_ptr<plugins::BleCharacteristic> characteristic, QString deviceId,
                                      quint64 attempt);
    QCoro::Task<> initializeDeviceSettings(quint64 attempt);

    void onConnectionEvent(const BleDevice& device, plugins::BleLinkEvent event);
    void startKeepAlive();
    void stopKeepAlive();
    void scheduleReconnect(const BleDevice& device);
    void subscribeToNotifications();
    void handleNotification(const QByteArray& value);
    void publish(const BleConnectionStateChanges& changes);
    bool alive() const { return !disposed_; }

    std::shared_ptr<plugins::BleCentral> central_;
    std::shared_ptr<Scheduler> scheduler_;
    // Checked by every coroutine after it waited: the holder may be gone.
    AliveToken alive_;
    bool disposed_ = false;

    EventStream<QByteArray> rawNotifications_;
    Subscription scanSubscription_;
    Subscription connectionStateSubscription_;
    Subscription notificationSubscription_;
    std::shared_ptr<plugins::BleCharacteristic> notifyCharacteristic_;
    std::shared_ptr<plugins::BleCharacteristic> writeCharacteristic_;
    plugins::BleDeviceHandle currentDevice_;

    TimerHandle scanStopTimer_;
    TimerHandle connectKick_;
    TimerHandle notifyKick_;
    TimerHandle connectWatchdog_;
    TimerHandle keepAliveTimer_;
    TimerHandle reconnectTimer_;

    bool handlingConnected_ = false;
    bool verifyingDisconnect_ = false;
    bool manualDisconnect_ = false;
    bool connectInFlight_ = false;
    std::optional<BleDevice> lastConnectedDevice_;
    std::optional<Millis> lastSeen_;
    int missedKeepAlives_ = 0;
    // Bumped by every connect and disconnect: work started for an older
    // attempt must not touch the link of a newer one.
    quint64 attempt_ = 0;
    quint64 verifyRun_ = 0;
};

// The link holder, kept for the whole run.
inline const Provider<DeviceConnectionNotifier> deviceConnectionProvider{
    "deviceConnection", [](ProviderContainer& c) {
        return std::make_shared<DeviceConnectionNotifier>(plugin<plugins::BleCentral>(c), c.read(schedulerProvider));
    }};

}  // namespace stocura
