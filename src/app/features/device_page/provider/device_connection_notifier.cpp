/*
 * Runs the single reader link: a timed scan gathers devices into the state, and connecting
 * subscribes to link events and starts the central's connect on the next scheduler turn. Once the
 * link is up, service discovery picks the notify and write characteristics, and then keep-alive
 * polling, notifications and the initial reader settings start. Every asynchronous step takes the
 * alive token and the attempt counter when it begins, and gives up after each wait if the holder
 * was disposed or a later connect or disconnect bumped the counter. A link-down event is checked
 * over several rounds before teardown and reconnect. disconnectDevice is the shared teardown: it
 * cancels subscriptions and timers, bumps the attempt and publishes a cleared, disconnected state.
 */
#include "features/device_page/provider/device_connection_notifier.h"

#include <stdexcept>

#include "async/detached.h"
#include "core/service/reader_log.h"
#include "core/service/vh88_device_service.h"
#include "features/device_page/provider/rfid_role_selection.h"

namespace stocura {

using plugins::BleLinkEvent;

namespace {

// Device ids from the central's lists are matched without regard to case, so "abc" and "ABC" count
// as the same reader.
bool sameId(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

void logLine(const QString& line) { qCDebug(lcReader).noquote() << line; }
void warnLine(const QString& line) { qCWarning(lcReader).noquote() << line; }

QString errorText(std::exception_ptr e) { return describeException(std::move(e)); }

// Space-separated lowercase pairs, e.g. the bytes 0x01 0xAB give "01 ab".
QString hexBytes(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex(' ')); }

QString linkEventName(BleLinkEvent e) {
    return e == BleLinkEvent::connected ? QStringLiteral("connected") : QStringLiteral("disconnected");
}

// Errors are swallowed: stopping is best-effort cleanup and nothing awaits its outcome.
QCoro::Task<> stopScanQuietly(std::shared_ptr<plugins::BleCentral> central) {
    try {
        co_await central->stopScan();
    } catch (...) {
    }
}

// As above: the user already left this link, so a failing disconnect has nobody to report to.
QCoro::Task<> disconnectQuietly(plugins::BleDeviceHandle device) {
    try {
        co_await device->disconnect();
    } catch (...) {
    }
}

}  // namespace

// Starts not scanning, disconnected, with an empty device list and every connection field empty.
DeviceConnectionNotifier::DeviceConnectionNotifier(std::shared_ptr<plugins::BleCentral> central,
                                                   std::shared_ptr<Scheduler> scheduler)
    : StateNotifier<BleConnectionState>(BleConnectionState{}),
      central_(std::move(central)),
      scheduler_(std::move(scheduler)) {}

// Disposing here ends the alive token and cancels the timers whose callbacks capture this, so none
// of them runs against a destroyed holder.
DeviceConnectionNotifier::~DeviceConnectionNotifier() { dispose(); }

// Every change goes through copyWith on the current state, so fields that the changes leave absent
// keep their values.
void DeviceConnectionNotifier::publish(const BleConnectionStateChanges& changes) {
    setState(state().copyWith(changes));
}

// ---------------------------------------------------------------- discovery

void DeviceConnectionNotifier::startDeviceDiscovery() {
    // After dispose the holder starts no new work.
    if (disposed_) return;
    // A new run empties the list, so devices from an earlier scan do not linger.
    publish({.isScanning = true, .foundDevices = QList<BleDevice>{}});

    // Devices of this run by id, in order of first sighting.
    auto found = std::make_shared<QList<BleDevice>>();
    // The callback shares `found`, which lives as long as the callback does; each batch is merged
    // into it and the whole list is republished.
    scanSubscription_ = central_->onScanResults([this, found](const std::vector<plugins::BleScanResult>& results) {
        for (const auto& result : results) {
            if (!result.device) continue;
            const QString id = result.device->remoteId();
            QString name = result.advertisedName.trimmed();
            // Name order: advertised name, then the handle's remembered name, then the id; e.g. a
            // device with an empty advertisement and no remembered name is shown by its id.
            if (name.isEmpty()) name = result.device->rememberedName().trimmed();
            if (name.isEmpty()) name = id;
            BleDevice device{id, name, result.device};
            // A re-sighted id replaces its entry in place, keeping its list position while
            // refreshing the name and handle.
            auto it = std::find_if(found->begin(), found->end(), [&](const BleDevice& d) { return d.id == id; });
            if (it != found->end())
                *it = std::move(device);
            else
                found->append(std::move(device));
        }
        // Published after every batch, even one that changed nothing.
        publish({.foundDevices = *found});
    });

    // The scan runs detached; the holder's own timer ends it after kScanDuration, apart from the
    // duration handed to the central.
    runDetached(runScan(), QStringLiteral("ble scan"));
    scanStopTimer_ = scheduler_->after(kScanDuration, [this] { stopScanning(); });
}

QCoro::Task<> DeviceConnectionNotifier::runScan() {
    // Copying central_ keeps the central referenced across the await; the token tells whether the
    // holder still exists afterwards.
    const auto token = alive_.watch();
    auto central = central_;
    try {
        co_await central->startScan(kScanDuration);
    } catch (...) {
        // The holder is gone, so none of its members may be touched.
        if (token.expired()) co_return;
        warnLine(QStringLiteral("BLE scan error: ") + errorText(std::current_exception()));
        // A failed start still ends the scanning state, so isScanning does not stay true.
        stopScanning();
    }
}

// Can be called repeatedly, from the timer, a connect or a scan error: the central is stopped only
// while it scans, and a state is published only while isScanning is true, so a second call
// publishes nothing.
void DeviceConnectionNotifier::stopScanning() {
    scanSubscription_.cancel();
    scanStopTimer_.cancel();
    if (central_->isScanning()) runDetached(stopScanQuietly(central_));
    if (state().isScanning) publish({.isScanning = false});
}

// --------------------------------------------------------------- connecting

void DeviceConnectionNotifier::connectToDevice(const BleDevice& device) {
    if (disposed_) return;
    // Picking a device lifts an earlier user disconnect, so later losses of this link may
    // reconnect again.
    manualDisconnect_ = false;
    reconnectTimer_.cancel();
    stopScanning();
    // Connecting and the device id are published before any link work starts, so the watchdog
    // below can recognize this attempt.
    publish({.connectionStatus = ConnectionStatus::connecting, .connectingDeviceId = device.id});

    currentDevice_ = device.device;
    // Leftovers of a previous attempt are cleared before the new one begins.
    connectWatchdog_.cancel();
    connectKick_.cancel();
    handlingConnected_ = false;
    connectInFlight_ = false;
    // Every deferred step below carries this number, and any later connect or disconnect makes it
    // stale.
    const quint64 attempt = ++attempt_;

    // Drops the link events of the previous device.
    connectionStateSubscription_.cancel();
    // Without a handle there is nothing to connect; the teardown bumps the attempt once more and
    // publishes disconnected.
    if (!device.device) {
        warnLine(QStringLiteral("BLE connection error: no device handle for ") + device.id);
        disconnectDevice(false);
        return;
    }
    // The listener holds its own copy of the device, so its id stays fixed even when the arguments
    // change later.
    connectionStateSubscription_ =
        device.device->onLinkEvent([this, device](BleLinkEvent event) { onConnectionEvent(device, event); });

    // The central's connect starts after this call returned, so the
    // subscription, the status and the watchdog are in place first.
    connectKick_ = scheduler_->after(Millis(0), [this, handle = device.device, attempt] {
        runDetached(connectInBackground(handle, attempt), QStringLiteral("ble connect"));
    });

    // A handle that is already linked sends no connected event of its own, so discovery is started
    // here at once.
    if (device.device->isConnected())
        runDetached(handleConnected(BleDevice{device.id, device.name, device.device}), QStringLiteral("ble link up"));

    const QString id = device.id;
    // 20 s is longer than the 15 s connect timeout, so a failing connect normally reports first.
    // The watchdog acts only while the state is still connecting to this same id, which leaves a
    // finished or replaced attempt alone.
    connectWatchdog_ = scheduler_->after(kConnectWatchdog, [this, id] {
        const auto& s = state();
        if (s.connectionStatus == ConnectionStatus::connecting && s.connectingDeviceId == id) {
            warnLine(QStringLiteral("BLE connection timed out for ") + id);
            disconnectDevice(false);
        }
    });
}

QCoro::Task<> DeviceConnectionNotifier::connectInBackground(plugins::BleDeviceHandle handle, quint64 attempt) {
    const auto token = alive_.watch();
    // A newer connect or disconnect happened between scheduling and running, so this attempt is
    // not started.
    if (attempt != attempt_) co_return;
    // Marks an outstanding connect, so that a user disconnect also closes it at the central.
    connectInFlight_ = true;
    try {
        // Success publishes nothing here: the connected state comes through the link event and
        // handleConnected.
        co_await handle->connect(kConnectTimeout);
        if (token.expired()) co_return;
        // The flag is cleared only for the current attempt, since a newer attempt owns it
        // otherwise.
        if (attempt == attempt_) connectInFlight_ = false;
    } catch (...) {
        if (token.expired()) co_return;
        warnLine(QStringLiteral("BLE connection error: ") + errorText(std::current_exception()));
        // A failure of an attempt the user already replaced or ended must not
        // tear down the newer link.
        if (attempt == attempt_) {
            connectInFlight_ = false;
            disconnectDevice(false);
        }
    }
}

// A connected event starts discovery; any other event is verified before the link is torn down.
void DeviceConnectionNotifier::onConnectionEvent(const BleDevice& device, BleLinkEvent event) {
    logLine(QStringLiteral("BLE connection state for ") + device.id + QStringLiteral(": ") + linkEventName(event));
    if (event == BleLinkEvent::connected)
        runDetached(handleConnected(BleDevice{device.id, device.name, device.device}), QStringLiteral("ble link up"));
    else
        runDetached(verifyDisconnect(device), QStringLiteral("ble disconnect verification"));
}

QCoro::Task<> DeviceConnectionNotifier::handleConnected(BleDevice device) {
    // Only one discovery runs at a time; duplicate connected events while it runs are dropped.
    if (handlingConnected_) co_return;
    const auto& s = state();
    // Already fully linked to this device with both characteristics, e.g. after a verified false
    // alarm: nothing to redo.
    if (s.connectionStatus == ConnectionStatus::connected && s.connectedDevice && s.connectedDevice->id == device.id &&
        notifyCharacteristic_ && writeCharacteristic_)
        co_return;

    const auto token = alive_.watch();
    handlingConnected_ = true;
    // The link is up, so the watchdog is no longer needed; discovery failures tear down on their
    // own.
    connectWatchdog_.cancel();
    const quint64 attempt = attempt_;
    co_await discoverRfidService(device, attempt);
    if (token.expired()) co_return;
    // A teardown in between already cleared the flag, and a newer attempt may hold it now.
    if (attempt == attempt_) handlingConnected_ = false;
}

QCoro::Task<> DeviceConnectionNotifier::discoverRfidService(BleDevice device, quint64 attempt) {
    const auto token = alive_.watch();
    try {
        // The handle is used without a null test; connectToDevice only subscribes to devices that
        // have one.
        const auto services = co_await device.device->discoverServices();
        if (token.expired()) co_return;
        // The link was ended or replaced while the discovery ran.
        if (attempt != attempt_) co_return;

        // Picks one service with a notify and a write characteristic; when none qualifies, every
        // service is logged for diagnosis and the link is ended.
        const auto selection = RfidRoleSelection::select(services);
        if (!selection) {
            for (const auto& line : RfidRoleSelection::describeServices(device.id, services)) logLine(line);
            warnLine(QStringLiteral("BLE service discovery warning: connected to ") + device.id +
                     QStringLiteral(" but RFID characteristics were not found"));
            disconnectDevice(false);
            co_return;
        }

        // Stored before publishing, so sendCommand works as soon as listeners see connected.
        notifyCharacteristic_ = selection->notifyCharacteristic;
        writeCharacteristic_ = selection->writeCharacteristic;
        const QString serviceUuid = RfidRoleSelection::normalizeUuid(selection->serviceUuid);
        const QString notifyUuid = RfidRoleSelection::normalizeUuid(notifyCharacteristic_->uuid());
        const QString writeUuid = RfidRoleSelection::normalizeUuid(writeCharacteristic_->uuid());
        logLine(QStringLiteral("BLE RFID service selected for ") + device.id + QStringLiteral(": service=") +
                serviceUuid + QStringLiteral(", notify=") + notifyUuid + QStringLiteral(", write=") + writeUuid +
                QStringLiteral(", score=") + QString::number(selection->score));

        const BleDevice connected{device.id, device.name, device.device};
        // Only the fields given here change; connectingDeviceId keeps its value.
        publish({.connectionStatus = ConnectionStatus::connected,
                 .connectedDevice = connected,
                 .rfidServiceUuid = serviceUuid,
                 .rfidCharacteristicUuid = notifyUuid,
                 .rfidWriteCharacteristicUuid = writeUuid});
        // Listeners run during publish and may end or replace the link; nothing below may start
        // for a stale attempt.
        if (token.expired() || attempt != attempt_) co_return;  // a listener ended the link
        // Remembered for the keep-alive's reconnect; lastSeen_ starts the presence grace that
        // isDeviceStillConnected honors.
        lastConnectedDevice_ = connected;
        lastSeen_ = scheduler_->now();
        missedKeepAlives_ = 0;

        startKeepAlive();
        subscribeToNotifications();
        // attempt_ still equals attempt here, after the check above.
        runDetached(initializeDeviceSettings(attempt_), QStringLiteral("reader initial settings"));
    } catch (...) {
        if (token.expired()) co_return;
        warnLine(QStringLiteral("BLE service discovery error: ") + errorText(std::current_exception()));
        // A failure of a replaced attempt leaves the newer link alone.
        if (attempt == attempt_) disconnectDevice(false);
    }
}

// ------------------------------------------------------------ disconnecting

void DeviceConnectionNotifier::disconnectDevice(bool terminateConnection) {
    // A user disconnect blocks scheduleReconnect and drops a reconnect already pending.
    if (terminateConnection) {
        manualDisconnect_ = true;
        reconnectTimer_.cancel();
    }
    connectionStateSubscription_.cancel();
    notificationSubscription_.cancel();
    connectWatchdog_.cancel();
    connectKick_.cancel();
    notifyKick_.cancel();
    stopKeepAlive();

    // The user's disconnect also abandons a connect still in progress, which
    // would otherwise leave the reader linked with nobody using it.
    if (terminateConnection && currentDevice_ && (currentDevice_->isConnected() || connectInFlight_))
        runDetached(disconnectQuietly(currentDevice_));

    // The handle, characteristics, flags and presence data of the link are cleared;
    // lastConnectedDevice_ stays for a later reconnect.
    currentDevice_.reset();
    notifyCharacteristic_.reset();
    writeCharacteristic_.reset();
    handlingConnected_ = false;
    verifyingDisconnect_ = false;
    connectInFlight_ = false;
    lastSeen_.reset();
    missedKeepAlives_ = 0;
    // Coroutines of the old link see a stale attempt at their next check and stop.
    ++attempt_;

    // clearConnection empties the connection fields; isScanning and foundDevices are kept.
    publish({.connectionStatus = ConnectionStatus::disconnected, .clearConnection = true});
}

void DeviceConnectionNotifier::dispose() {
    // Runs once; the destructor calls it too.
    if (disposed_) return;
    disposed_ = true;
    // Ended first, so any coroutine that resumes later finds its token expired.
    alive_.end();
    // Also makes deferred kicks and timers that already fired see a stale attempt.
    ++attempt_;
    scanSubscription_.cancel();
    connectionStateSubscription_.cancel();
    notificationSubscription_.cancel();
    scanStopTimer_.cancel();
    connectKick_.cancel();
    notifyKick_.cancel();
    connectWatchdog_.cancel();
    stopKeepAlive();
    reconnectTimer_.cancel();
    // Listeners of the raw stream get their end here; handleNotification forwards nothing after
    // dispose.
    rawNotifications_.close();
    releaseListeners();
}

// ----------------------------------------------------------- presence check

void DeviceConnectionNotifier::startKeepAlive() {
    // Every 5 s; a tick needs a current device and carries the attempt of that moment.
    keepAliveTimer_ = scheduler_->every(kKeepAlivePeriod, [this] {
        if (currentDevice_) runDetached(keepAliveTick(attempt_), QStringLiteral("ble keepalive"));
    });
}

void DeviceConnectionNotifier::stopKeepAlive() { keepAliveTimer_.cancel(); }

QCoro::Task<> DeviceConnectionNotifier::keepAliveTick(quint64 attempt) {
    const auto token = alive_.watch();
    // Read before the await; the timer only starts ticks while currentDevice_ is set.
    const QString id = currentDevice_->remoteId();
    try {
        const auto devices = co_await central_->systemConnectedDevices();
        if (token.expired() || attempt != attempt_) co_return;
        const bool present = std::any_of(devices.begin(), devices.end(), [&](const plugins::BleDeviceHandle& d) {
            return d && sameId(d->remoteId(), id);
        });
        // Ticks come every 5 s with a limit of 2: two missing ticks in a row (about 10 s) while
        // connected end the link, and one present tick resets the count.
        if (present) {
            lastSeen_ = scheduler_->now();
            missedKeepAlives_ = 0;
        } else {
            ++missedKeepAlives_;
        }
        logLine(QStringLiteral("BLE passive keepalive for ") + id + QStringLiteral(": ") +
                (present ? QStringLiteral("present") : QStringLiteral("missing")));
        if (!present && missedKeepAlives_ >= kKeepAliveMissLimit &&
            state().connectionStatus == ConnectionStatus::connected && lastConnectedDevice_) {
            warnLine(QStringLiteral("BLE keepalive missing threshold reached for ") + id);
            // Copied before the teardown, which hands the device to the reconnect below.
            const BleDevice last = *lastConnectedDevice_;
            disconnectDevice(false);
            // The teardown above is not a user disconnect, so a reconnect follows unless the user
            // had disconnected earlier.
            scheduleReconnect(last);
        }
    } catch (...) {
        if (token.expired()) co_return;
        // A failed lookup is only logged: it neither counts as a miss nor refreshes lastSeen_.
        warnLine(QStringLiteral("BLE keepalive warning for ") + id + QStringLiteral(": ") +
                 errorText(std::current_exception()));
    }
}

// -------------------------------------------------- disconnect verification

QCoro::Task<> DeviceConnectionNotifier::verifyDisconnect(BleDevice device) {
    // One verification at a time; further down events during it are dropped.
    if (verifyingDisconnect_) co_return;
    verifyingDisconnect_ = true;
    // Numbers the run, so finish clears the flag only for its own run: a teardown resets the flag,
    // and a newer run may have set it again.
    const quint64 run = ++verifyRun_;
    const quint64 attempt = attempt_;
    const auto token = alive_.watch();
    auto finish = [this, run] {
        if (verifyRun_ == run) verifyingDisconnect_ = false;
    };

    try {
        bool stillConnected = false;
        // Up to 3 rounds of a 900 ms wait then a check, stopping at the first round that finds the
        // device; a real loss is confirmed after about 2.7 s plus the lookups.
        for (int round = 0; round < kDisconnectVerifyRounds && !stillConnected; ++round) {
            co_await scheduler_->sleep(kDisconnectVerifyDelay);
            if (token.expired()) co_return;
            // The user ended or replaced the link meanwhile: nothing to verify.
            if (attempt != attempt_) {
                finish();
                co_return;
            }
            stillConnected = co_await isDeviceStillConnected(device);
            if (token.expired()) co_return;
            if (attempt != attempt_) {
                finish();
                co_return;
            }
        }

        if (stillConnected) {
            logLine(QStringLiteral("BLE disconnect ignored for ") + device.id +
                    QStringLiteral("; device is still connected"));
            // A false alarm: discovery runs again, and returns at once if the link is still
            // complete.
            co_await handleConnected(device);
            if (token.expired()) co_return;
            finish();
            co_return;
        }

        // The state tells what the event belonged to: while connecting to this id it only ends the
        // link, while connected to it it also reconnects, and for any other device it does
        // nothing.
        const auto& s = state();
        const bool wasConnecting =
            s.connectionStatus == ConnectionStatus::connecting && s.connectingDeviceId == device.id;
        const bool wasConnected = s.connectionStatus == ConnectionStatus::connected && s.connectedDevice &&
                                  s.connectedDevice->id == device.id;
        if (wasConnecting || wasConnected) disconnectDevice(false);
        if (wasConnected) scheduleReconnect(device);
        finish();
    } catch (...) {
        // An error leaves the link as it is.
        if (token.expired()) co_return;
        warnLine(QStringLiteral("BLE disconnect verification error for ") + device.id + QStringLiteral(": ") +
                 errorText(std::current_exception()));
        finish();
    }
}

QCoro::Task<bool> DeviceConnectionNotifier::isDeviceStillConnected(BleDevice device) {
    const auto token = alive_.watch();
    try {
        // Checked in order, cheapest first. A keep-alive sighting within 12 s counts as present
        // without asking the central, e.g. last seen 8 s ago gives true.
        if (lastSeen_ && scheduler_->now() - *lastSeen_ < kPresenceGrace) co_return true;
        if (device.device && device.device->isConnected()) co_return true;
        auto central = central_;
        auto devices = co_await central->systemConnectedDevices();
        if (token.expired()) co_return false;
        // The system's connected list and the central's own are joined, so a device found in
        // either counts.
        const auto appDevices = central->connectedDevices();
        devices.insert(devices.end(), appDevices.begin(), appDevices.end());
        co_return std::any_of(devices.begin(), devices.end(),
                              [&](const plugins::BleDeviceHandle& d) { return d && sameId(d->remoteId(), device.id); });
    } catch (...) {
        if (!token.expired())
            warnLine(QStringLiteral("BLE connection verification error for ") + device.id + QStringLiteral(": ") +
                     errorText(std::current_exception()));
        // A failed check counts as not connected.
        co_return false;
    }
}

// ---------------------------------------------------------------- reconnect

void DeviceConnectionNotifier::scheduleReconnect(const BleDevice& device) {
    // No reconnect after a user disconnect.
    if (manualDisconnect_) return;
    reconnectTimer_ = scheduler_->after(kReconnectDelay, [this, device] {
        // Checked again when the timer fires, since the user may disconnect during the 1 s delay.
        if (!manualDisconnect_) runDetached(reconnect(device), QStringLiteral("ble reconnect"));
    });
}

QCoro::Task<> DeviceConnectionNotifier::reconnect(BleDevice device) {
    const auto token = alive_.watch();
    // Captured before the lookup, so a connect or disconnect meanwhile cancels this reconnect.
    const quint64 attempt = attempt_;
    logLine(QStringLiteral("BLE auto-reconnect attempt for ") + device.id);
    try {
        auto central = central_;
        const auto devices = co_await central->systemConnectedDevices();
        if (token.expired()) co_return;
        // The user disconnected or picked a device while the lookup ran.
        if (manualDisconnect_ || attempt != attempt_) co_return;
        plugins::BleDeviceHandle handle;
        for (const auto& d : devices) {
            if (d && sameId(d->remoteId(), device.id)) {
                handle = d;
                break;
            }
        }
        // A handle from the system's connected list comes first; otherwise the central builds one
        // from the id, and neither gives a throw, which is only logged, with no further retry.
        if (!handle) handle = central->deviceFromId(device.id);
        if (!handle) throw plugins::BleError("no device handle");
        QString name = handle->rememberedName().trimmed();
        if (name.isEmpty()) name = device.name;
        // Starts a fresh attempt with the handle's own id and its remembered name, falling back to
        // the stored name.
        connectToDevice(BleDevice{handle->remoteId(), name, handle});
    } catch (...) {
        if (token.expired()) co_return;
        warnLine(QStringLiteral("BLE auto-reconnect failed for ") + device.id + QStringLiteral(": ") +
                 errorText(std::current_exception()));
    }
}

// ------------------------------------------------------------ notifications

void DeviceConnectionNotifier::subscribeToNotifications() {
    // Called from discovery, after the connected state with its device was published.
    notificationSubscription_.cancel();
    if (!notifyCharacteristic_) return;
    const QString deviceId = state().connectedDevice ? state().connectedDevice->id : QString();
    // Deferred one scheduler turn; a teardown cancels notifyKick_ before it runs.
    notifyKick_ = scheduler_->after(Millis(0), [this, c = notifyCharacteristic_, deviceId, attempt = attempt_] {
        runDetached(enableNotifications(c, deviceId, attempt), QStringLiteral("ble notifications"));
    });
}

QCoro::Task<> DeviceConnectionNotifier::enableNotifications(std::shared_ptr<plugins::BleCharacteristic> characteristic,
                                                            QString deviceId, quint64 attempt) {
    const auto token = alive_.watch();
    try {
        // Notifications are turned on at the reader before any listener is attached.
        co_await characteristic->setNotifyValue(true);
        // The characteristic of a replaced link gets no listener.
        if (token.expired() || attempt != attempt_) co_return;
        logLine(QStringLiteral("BLE notifications enabled for ") + deviceId + QStringLiteral(": ") +
                RfidRoleSelection::normalizeUuid(characteristic->uuid()));
        notificationSubscription_ = characteristic->onValueReceived(
            [this](const QByteArray& value) { handleNotification(QByteArray(value.constData(), value.size())); },
            [](const QString& error) { warnLine(QStringLiteral("BLE notification error: ") + error); });
    } catch (...) {
        if (token.expired()) co_return;
        warnLine(QStringLiteral("BLE notification setup error: ") + errorText(std::current_exception()));
    }
}

void DeviceConnectionNotifier::handleNotification(const QByteArray& value) {
    // The link's own look at the reply comes first, so that the state (the
    // version) is up to date when the raw listeners see the notification.
    try {
        // Only successful replies the codec can parse are looked at; anything else goes straight
        // to the raw stream.
        if (const auto response = VH88DeviceService::parseResponse(value); response && response->success) {
            // Every reply passes here; the hex text is built only when the
            // category is on (qCDebug evaluates its operands only then).
            qCDebug(lcReader).noquote() << QStringLiteral("Vanch Response: ") + QString::number(response->command) +
                                               QStringLiteral(" - ") + hexBytes(response->data);
            if (response->command == VH88DeviceService::kGetVersion) {
                if (const auto version = VH88DeviceService::parseVersionResponse(value)) {
                    // A version reply updates deviceVersion before the raw listeners see the same
                    // bytes.
                    publish({.deviceVersion = *version});
                    logLine(QStringLiteral("Device version updated: ") + *version);
                }
            }
        }
    } catch (...) {
        // A parse failure is logged and still does not keep the bytes from the raw stream.
        warnLine(QStringLiteral("BLE notification handling error: ") + errorText(std::current_exception()));
    }
    // The stream was closed at dispose.
    if (disposed_) return;
    try {
        rawNotifications_.add(value);
    } catch (...) {
        warnLine(QStringLiteral("BLE notification listener error: ") + errorText(std::current_exception()));
    }
}

// ----------------------------------------------------------------- commands

QCoro::Task<> DeviceConnectionNotifier::sendCommand(QByteArray frame) {
    // The copy keeps the characteristic alive through the write even if a teardown resets the
    // member meanwhile.
    auto characteristic = writeCharacteristic_;
    if (!characteristic) throw std::logic_error("BLE write characteristic not ready");
    const auto p = characteristic->properties();
    // Writes with response whenever the characteristic supports it: write false with
    // writeWithoutResponse true writes without response, while both true write with response.
    const bool withoutResponse = !p.write && p.writeWithoutResponse;
    co_await characteristic->write(std::move(frame), withoutResponse);
}

// Waits 500 ms after the link is up, then sends the same settings command for area 0 and area 1
// with enabled false, 200 ms apart.
QCoro::Task<> DeviceConnectionNotifier::initializeDeviceSettings(quint64 attempt) {
    const auto token = alive_.watch();
    // A stale attempt throws; the catch below logs it as a warning, and the second command is not
    // sent.
    auto linkStillOurs = [&] {
        if (attempt != attempt_) throw std::logic_error("BLE write characteristic not ready");
    };
    try {
        co_await scheduler_->sleep(kInitialSettingsDelay);
        if (token.expired()) co_return;
        linkStillOurs();
        co_await sendCommand(VH88DeviceService::setTidUserParamCommand(0, 0, 6, false));
        if (token.expired()) co_return;
        co_await scheduler_->sleep(kInitialSettingsSpacing);
        if (token.expired()) co_return;
        linkStillOurs();
        co_await sendCommand(VH88DeviceService::setTidUserParamCommand(0, 1, 6, false));
        if (token.expired()) co_return;
        co_await scheduler_->sleep(kInitialSettingsSpacing);
        if (token.expired()) co_return;
        logLine(QStringLiteral("✅ Device initialized: TID and USER inventory disabled to ensure clean EPC codes"));
    } catch (...) {
        if (token.expired()) co_return;
        // A failure only warns; the link stays up.
        warnLine(QStringLiteral("⚠️ Device initialization warning: ") + errorText(std::current_exception()));
    }
}

// The wrappers below build a frame with the codec and pass it to sendCommand, sharing its
// not-ready error and its write mode.
QCoro::Task<> DeviceConnectionNotifier::sendVH88SetFilter(bool enabled) {
    co_await sendCommand(VH88DeviceService::setFilterCommand(enabled));
}
QCoro::Task<> DeviceConnectionNotifier::sendVH88GetFilter() {
    co_await sendCommand(VH88DeviceService::getFilterCommand());
}
QCoro::Task<> DeviceConnectionNotifier::sendVH88SetPower(int dBm) {
    co_await sendCommand(VH88DeviceService::setPowerCommand(dBm));
}
QCoro::Task<> DeviceConnectionNotifier::sendVH88GetWorkingParams() {
    co_await sendCommand(VH88DeviceService::getWorkingParamsCommand());
}
QCoro::Task<> DeviceConnectionNotifier::sendVH88SetKeyboardDelay(int delayMs) {
    const std::vector<int> payload{delayMs};  // written as its low 8 bits, no range test
    // Built directly from the command code and a one-element payload, with no dedicated codec
    // helper.
    QByteArray frame = VH88DeviceService::buildCommandPacket(VH88DeviceService::kSetKeyboardDelay, payload);
    co_await sendCommand(std::move(frame));
}
QCoro::Task<> DeviceConnectionNotifier::sendVH88RestoreFactory() {
    co_await sendCommand(VH88DeviceService::restoreFactoryCommand());
}
QCoro::Task<> DeviceConnectionNotifier::sendVH88SetTime(QDateTime time) {
    co_await sendCommand(VH88DeviceService::setTimeCommand(time));
}
QCoro::Task<> DeviceConnectionNotifier::sendVH88GetTime() { co_await sendCommand(VH88DeviceService::getTimeCommand()); }
QCoro::Task<> DeviceConnectionNotifier::sendVH88SetInventoryInterval(int interval) {
    co_await sendCommand(VH88DeviceService::setInventoryIntervalCommand(interval));
}
QCoro::Task<> DeviceConnectionNotifier::sendVH88GetInventoryInterval() {
    co_await sendCommand(VH88DeviceService::getInventoryIntervalCommand());
}
// Passes its four arguments straight to the codec, as initializeDeviceSettings does with fixed
// values.
QCoro::Task<> DeviceConnectionNotifier::sendVH88SetTidUserParam(int startAddress, int area, int count, bool enabled) {
    co_await sendCommand(VH88DeviceService::setTidUserParamCommand(startAddress, area, count, enabled));
}
QCoro::Task<> DeviceConnectionNotifier::sendVH88GetTidUserParam(int area) {
    co_await sendCommand(VH88DeviceService::getTidUserParamCommand(area));
}
// The reply arrives as a notification; handleNotification publishes the parsed version.
QCoro::Task<> DeviceConnectionNotifier::sendVH88GetVersion() {
    co_await sendCommand(VH88DeviceService::getRfidVersionCommand());
}
QCoro::Task<> DeviceConnectionNotifier::sendVH88SwitchToScanCode() {
    co_await sendCommand(VH88DeviceService::switchToScanCodeCommand());
}
// Only writes the frame; any answer of the reader arrives on the raw notification stream.
QCoro::Task<> DeviceConnectionNotifier::sendVH88SwitchToRfid() {
    co_await sendCommand(VH88DeviceService::switchToRfidCommand());
}

}  // namespace stocura
