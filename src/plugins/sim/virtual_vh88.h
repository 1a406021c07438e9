#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

#include "async/completion.h"
#include "plugins/ble_central.h"
#include "sim/sim_characteristic.h"
#include "sim/sim_gatt_layout.h"
#include "state/event_stream.h"
#include "time/scheduler.h"

namespace stocura::sim {

// A virtual VH88 reader behind the BLE central interface. It checks every
// command frame it is sent (head, length, checksum), answers the version
// request and the settings commands, runs continuous inventory on the start
// frame and stops on the stop frame. Faults can be scripted: frames split at
// any byte, several frames per notification, junk, bad checksums, error
// frames, a dropped link, a false-alarm disconnect, a silent vanish, a connect
// that hangs or is refused, a discovery that fails, and an error reply in
// place of any one command's answer.
//
// Settings it keeps (starting value; value after 0x0D):
//   filter 0x02 (0; 1), power 0x04 (30; 26), inventory interval 0x13
//   (Options::inventoryInterval, 100; 5), TID 0x15 area 0 (enabled
//   Options::tidEnabled, start 0, count 6; off, 0, 6), USER 0x15 area 1
//   (Options::userEnabled, start 0, count 6; off, 0, 4), working module
//   0x2D/0x1D (0 RFID, 1 barcode; 0), keyboard delay 0x0A (10; 10), and its
//   clock 0x11 (starts at 1970-01-01 00:00:00 plus the scheduler's time and
//   runs with the scheduler; 0x0D leaves it).
// Reply data (after head F0, LEN, CMD):
//   set commands (0x02 0x04 0x0A 0x0D 0x11 0x13 0x15 0x1D 0x2D): 00
//   0x03 filter:             [filter]
//   0x06 working parameters: [power, interval, filter, module, keyboard delay]
//   0x12 clock:              [year % 100, month, day, hour, minute, second]
//   0x14 interval:           [interval]
//   0x16 TID/USER:           [area, enabled, start address, count]
//   0x18 version:            [major, minor]
// Error replies (head F4): [error code]; 01 unknown command, 02 bad argument
// (power over 33; 0x15 whose payload is not 4 bytes, whose area is not 0 or 1
// or whose count is not 1 to 8; 0x16 whose area is not 0 or 1), or the code
// scripted with setErrorReply. A command answered with an error changes
// nothing. Inventory replies carry the EPC, then count words of TID and of
// USER data for each area that is enabled.
class VirtualVH88 final : public plugins::BlePeripheral, public std::enable_shared_from_this<VirtualVH88> {
public:
    // hang: never answers, the central's time-out ends it; hangForever: not
    // even the central's time-out fires (stacks that never give up).
    enum class ConnectBehaviour { accept, hang, hangForever, refuse };

    struct Options {
        QString id = QStringLiteral("5A:11:7E:88:00:01");
        QString advertisedName = QStringLiteral("VH88 Reader");
        QString rememberedName;
        QList<QByteArray> tags;  // EPCs of the tag population, raw bytes
        QByteArray tid = QByteArray::fromHex("E28011052000");
        QByteArray user = QByteArray::fromHex("0000");
        bool tidEnabled = true;  // the reader's own setting before anyone changes it
        bool userEnabled = false;
        Millis inventoryInterval{100};  // one reply frame per tag each interval
        Millis connectDelay{50};
        Millis discoveryDelay{50};
        Millis replyDelay{5};
        int versionMajor = 1;
        int versionMinor = 2;
        SimGattLayout layout = SimGattLayouts::canonical();
    };

    VirtualVH88(Options options, std::shared_ptr<Scheduler> scheduler);
    ~VirtualVH88() override;

    // BlePeripheral
    QString remoteId() const override { return options_.id; }
    QString rememberedName() const override { return options_.rememberedName; }
    Subscription onLinkEvent(std::function<void(plugins::BleLinkEvent)> listener) override;
    QCoro::Task<> connect(std::chrono::milliseconds timeout) override;
    QCoro::Task<> disconnect() override;
    bool isConnected() const override { return linked_; }
    QCoro::Task<std::vector<plugins::BleService>> discoverServices() override;

    // What the central lists.
    bool advertising() const { return advertising_; }
    bool systemConnected() const { return linked_ && !vanished_; }
    const Options& options() const { return options_; }

    // Scripting.
    void setAdvertising(bool on) { advertising_ = on; }
    void setAdvertisedName(QString name) { options_.advertisedName = std::move(name); }
    void setConnectBehaviour(ConnectBehaviour behaviour) { connectBehaviour_ = behaviour; }
    void setDiscoveryFails(bool fails) { discoveryFails_ = fails; }
    void setLayout(SimGattLayout layout) { options_.layout = std::move(layout); }
    void setNotifyFails(bool fails) { notifyFails_ = fails; }
    void setWriteFails(bool fails) { writeFails_ = fails; }
    // Bytes per notification (0: no split; 20 as with the default ATT MTU).
    void setChunkSize(int bytes) { chunkSize_ = bytes; }
    void setFramesPerNotification(int frames) { framesPerNotification_ = std::max(1, frames); }
    void setCorruptChecksums(bool corrupt) { corruptChecksums_ = corrupt; }
    void setTags(QList<QByteArray> tags) { options_.tags = std::move(tags); }
    void setInventoryInterval(Millis interval) { options_.inventoryInterval = interval; }
    // Answers `command` with an error reply carrying `errorCode` (and applies
    // nothing) until cleared.
    void setErrorReply(int command, int errorCode) { errorReplies_[command & 0xFF] = errorCode; }
    void clearErrorReply(int command) { errorReplies_.erase(command & 0xFF); }

    // The link drops for real: event, gone from every list.
    void dropLink();
    // A disconnect event while the link stays up.
    void falseAlarmDisconnect();
    // Gone without an event: the system stops listing it, the central still
    // believes it is connected, writes fail and nothing arrives.
    void vanish();
    // Sends these bytes as one notification, as they are.
    void injectNotification(const QByteArray& bytes);
    // An error reply (head 0xF4) with the reader's error code.
    void sendErrorFrame(int command, int errorCode);
    // A reply frame from the reader, packed and split as scripted.
    void sendReply(int command, const QByteArray& data);
    // A reply whose data bytes are `values` (each stored as its low 8 bits).
    void sendReply(int command, std::initializer_list<int> values);

    // Observation.
    const QList<QByteArray>& receivedFrames() const { return received_; }  // well-formed command frames
    const QList<QByteArray>& rejectedWrites() const { return rejected_; }  // writes that were no frame
    QList<Millis> receivedAt() const { return receivedAt_; }
    bool inventoryRunning() const { return inventoryTimer_.active(); }
    bool tidEnabled() const { return options_.tidEnabled; }
    bool userEnabled() const { return options_.userEnabled; }
    // The settings as the reader keeps them.
    struct AreaSetting {
        bool enabled = false;
        int start = 0;
        int count = 6;
        bool operator==(const AreaSetting&) const = default;
    };
    bool filterEnabled() const { return filter_ == 1; }
    int power() const { return power_; }
    int inventoryIntervalSetting() const { return static_cast<int>(options_.inventoryInterval.count()); }
    AreaSetting tidSetting() const { return {options_.tidEnabled, tidStart_, tidCount_}; }
    AreaSetting userSetting() const { return {options_.userEnabled, userStart_, userCount_}; }
    int workingModule() const { return workingModule_; }
    int keyboardDelay() const { return keyboardDelay_; }
    QDateTime clock() const;
    int connectCount() const { return connectCount_; }
    int disconnectRequests() const { return disconnectRequests_; }
    int writesWithResponse() const { return writesWithResponse_; }
    int writesWithoutResponse() const { return writesWithoutResponse_; }
    std::size_t linkListenerCount() const { return linkEvents_.listenerCount(); }
    std::size_t valueListenerCount() const;
    std::size_t pendingWork() const;

    // Called by SimCharacteristic.
    QCoro::Task<> enableNotifications(SimCharacteristic& characteristic, bool enabled);
    QCoro::Task<> receiveWrite(const SimCharacteristic& characteristic, QByteArray value, bool withoutResponse);

private:
    void setLinked(bool linked);
    void handleFrame(const QByteArray& frame);
    void startInventory();
    void stopInventory();
    void inventoryTick();
    QByteArray tagFrame(const QByteArray& epc) const;
    void queueFrames(const QList<QByteArray>& frames);
    void notify(const QByteArray& bytes);
    static QByteArray frame(int head, int command, const QByteArray& data);
    // Sends a reply frame after the reply delay.
    void queueReply(QByteArray reply);

    Options options_;
    std::shared_ptr<Scheduler> scheduler_;
    EventStream<plugins::BleLinkEvent> linkEvents_;
    std::vector<std::shared_ptr<SimCharacteristic>> characteristics_;

    bool advertising_ = true;
    bool linked_ = false;
    bool vanished_ = false;
    ConnectBehaviour connectBehaviour_ = ConnectBehaviour::accept;
    bool discoveryFails_ = false;
    bool notifyFails_ = false;
    bool writeFails_ = false;
    int chunkSize_ = 0;
    int framesPerNotification_ = 1;
    bool corruptChecksums_ = false;

    // A connect in progress: its completion and the two timers racing.
    std::shared_ptr<Completion<>> pendingConnect_;
    TimerHandle connectTimer_;
    TimerHandle connectTimeout_;
    std::vector<TimerHandle> replies_;
    TimerHandle inventoryTimer_;
    int nextTag_ = 0;

    QList<QByteArray> received_;
    QList<Millis> receivedAt_;
    QList<QByteArray> rejected_;
    int connectCount_ = 0;
    int disconnectRequests_ = 0;
    int writesWithResponse_ = 0;
    int writesWithoutResponse_ = 0;
    // Settings as the reader keeps them (interval and the TID/USER flags live
    // in options_).
    int filter_ = 0;
    int power_ = 30;
    int keyboardDelay_ = 10;
    int tidStart_ = 0;
    int tidCount_ = 6;
    int userStart_ = 0;
    int userCount_ = 6;
    int workingModule_ = 0;
    // The reader's clock: the scheduler's time plus this offset.
    qint64 clockOffsetMs_ = 0;
    std::map<int, int> errorReplies_;
};

}  // namespace stocura::sim
