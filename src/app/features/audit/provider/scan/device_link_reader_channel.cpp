#include "features/audit/provider/scan/reader_channel.h"

#include "features/device_page/provider/device_connection_notifier.h"

namespace stocura {

namespace {

// The scan engine's view of the reader link: readiness from the link's
// state, writes and notifications passed through unchanged.
class DeviceLinkReaderChannel final : public ReaderChannel {
public:
    explicit DeviceLinkReaderChannel(std::shared_ptr<DeviceConnectionNotifier> link) : link_(std::move(link)) {}

    bool readyForScanning() const override {
        const BleConnectionState& s = link_->state();
        return s.connectedDevice.has_value() && s.rfidCharacteristicUuid.has_value() &&
               s.rfidWriteCharacteristicUuid.has_value();
    }

    bool canWrite() const override { return link_->state().rfidWriteCharacteristicUuid.has_value(); }

    QCoro::Task<> sendCommand(QByteArray frame) override {
        // The engine may let go of this channel while the write is on its way.
        const std::shared_ptr<DeviceConnectionNotifier> link = link_;
        co_await link->sendCommand(std::move(frame));
    }

    Subscription listenNotifications(std::function<void(const QByteArray&)> onBytes) override {
        return link_->rawNotificationStream().listen(std::move(onBytes));
    }

private:
    std::shared_ptr<DeviceConnectionNotifier> link_;
};

}  // namespace

std::shared_ptr<ReaderChannel> makeDeviceLinkReaderChannel(ProviderContainer& container) {
    return std::make_shared<DeviceLinkReaderChannel>(container.read(deviceConnectionProvider));
}

}  // namespace stocura
