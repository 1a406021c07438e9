#pragma once

#include <QByteArray>

#include <qcoro/qcorotask.h>
#include <functional>
#include <memory>

#include "state/event_stream.h"
#include "state/provider.h"

#include "state/event_stream.h"
#include "state/provider.h"

namespace stocura {

// What the scan engine needs of the reader link: whether it can scan, command
// writes and every notification's raw bytes (broadcast, nothing replayed).
class ReaderChannel {
public:
    virtual ~ReaderChannel() = default;

    // A reader is connected and both its notify and write characteristics are chosen.
    virtual bool readyForScanning() const = 0;
    // The write characteristic is chosen (a command can be written).
    virtual bool canWrite() const = 0;
    // Writes one command frame; fails with the link's message.
    virtual QCoro::Task<> sendCommand(QByteArray frame) = 0;
    // Calls onBytes with every notification from now on, while the subscription lives.
    [[nodiscard]] virtual Subscription listenNotifications(std::function<void(const QByteArray&)> onBytes) = 0;
};

// The application's reader link (deviceConnectionProvider) seen as a ReaderChannel.
std::shared_ptr<ReaderChannel> makeDeviceLinkReaderChannel(ProviderContainer& container);

inline const Provider<ReaderChannel> readerChannelProvider{"readerChannel", makeDeviceLinkReaderChannel};

}  // namespace stocura
