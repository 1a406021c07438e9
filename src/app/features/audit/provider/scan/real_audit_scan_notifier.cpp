#include "features/audit/provider/scan/real_audit_scan_notifier.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "async/detached.h"
#include "features/audit/provider/scan/epc_reply.h"
#include "features/audit/provider/scan/reader_frame_writer.h"
#include "features/audit/provider/scan/scan_log.h"
#include "reader_protocol/hex_text.h"

namespace stocura {

using namespace std::chrono_literals;

namespace {

// Raised for a write the link rejected, to tell it from a link that is not ready.
class WriteFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QCoro::Task<> writeOrExplain(ReaderChannel& channel, QByteArray frame) {
    try {
        co_await channel.sendCommand(std::move(frame));
    } catch (const std::exception& e) {
        throw WriteFailed(e.what());
    } catch (...) {
        throw WriteFailed("unknown error");
    }
}

// The stop frame written when nobody waits for it; failures are of no use to anyone.
QCoro::Task<> sendStopQuietly(std::shared_ptr<ReaderChannel> channel) {
    try {
        if (channel->canWrite()) co_await channel->sendCommand(reader_frames::inventoryStopFrame());
    } catch (...) {
    }
}

QString hexDump(const std::uint8_t* frame, std::size_t size) {
    QString text;
    text.reserve(static_cast<qsizetype>(size * 3));
    for (std::size_t i = 0; i < size; ++i) {
        if (i) text += QLatin1Char(' ');
        text += QStringLiteral("%1").arg(frame[i], 2, 16, QLatin1Char('0'));
    }
    return text;
}

}  // namespace

RealAuditScanNotifier::RealAuditScanNotifier(ProviderContainer& container)
    : container_(container), scheduler_(container.read(schedulerProvider)) {
    startCountdown();
}

RealAuditScanNotifier::~RealAuditScanNotifier() { dispose(); }

void RealAuditScanNotifier::dispose() {
    if (disposed_) return;
    disposed_ = true;
    cancelCountdown();
    closeReads();
    // Leaving the scan page while the reader runs its inventory must not
    // leave the reader reading.
    if (auto channel = std::exchange(inventoryChannel_, nullptr)) {
        runDetached(sendStopQuietly(std::move(channel)), QStringLiteral("audit scan stop"));
    }
}

void RealAuditScanNotifier::startCountdown() {
    runCountdown(*scheduler_, [this] { runDetached(startScanning(), QStringLiteral("audit scan start")); });
}

void RealAuditScanNotifier::setExpectedRfids(const QStringList& rfids) {
    setState(state().copyWith({.expectedRfids = matcher_.setExpectedRfids(rfids)}));
}

QCoro::Task<> RealAuditScanNotifier::startScanning(std::optional<int> powerDbm) {
    const std::uint64_t run = ++run_;
    const auto alive = alive_.watch();
    const auto overtaken = [&] { return alive.expired() || run != run_; };

    setState(state().copyWith({.status = AuditScanStatus::scanning, .clearScanError = true}));
    feed_.clear();
    QString failure;
    bool writeFailed = false;
    try {
        const std::shared_ptr<ReaderChannel> channel = container_.read(readerChannelProvider);
        if (!channel->readyForScanning()) throw std::runtime_error(kNotConnected);

        if (powerDbm) {
            const int dbm = std::clamp(*powerDbm, reader_frames::kMinPowerDbm, reader_frames::kMaxPowerDbm);
            co_await writeOrExplain(*channel, reader_frames::powerFrame(dbm));
            if (overtaken()) co_return;
            co_await scheduler_->sleep(100ms);
            if (overtaken()) co_return;
        }

        qCDebug(lcScan) << "🔌 Subscribing to RFID notifications...";
        subscription_.cancel();
        subscription_ = channel->listenNotifications([this](const QByteArray& bytes) { onNotification(bytes); });
        readsOpen_ = true;

        qCDebug(lcScan) << "▶️ Sending start scan command...";
        inventoryChannel_ = channel;
        co_await writeOrExplain(*channel, reader_frames::inventoryStartFrame());
    } catch (const WriteFailed& e) {
        failure = QString::fromUtf8(e.what());
        writeFailed = true;
    } catch (...) {
        failure = describeException(std::current_exception());
    }
    if (failure.isNull() || alive.expired()) co_return;
    qCDebug(lcScan).noquote() << "Real scanning failed: " + failure;
    // A link that is not ready leaves the scan shown as scanning with nothing
    // read; a write that failed must not look like a running scan.
    if (!writeFailed || run != run_) co_return;
    closeReads();
    inventoryChannel_.reset();
    setState(state().copyWith({.status = AuditScanStatus::paused, .scanError = failure}));
}

QCoro::Task<> RealAuditScanNotifier::stopScanning() {
    ++run_;
    cancelCountdown();
    closeReads();
    inventoryChannel_.reset();
    try {
        const std::shared_ptr<ReaderChannel> channel = container_.read(readerChannelProvider);
        if (channel->canWrite()) co_await channel->sendCommand(reader_frames::inventoryStopFrame());
    } catch (...) {
        // A stop never fails its caller.
    }
}

void RealAuditScanNotifier::closeReads() {
    readsOpen_ = false;
    subscription_.cancel();
}

void RealAuditScanNotifier::pauseScanning() {
    runDetached(stopScanning(), QStringLiteral("audit scan stop"));
    setState(state().copyWith({.status = AuditScanStatus::paused}));
}

void RealAuditScanNotifier::clearScannedList() {
    runDetached(stopScanning(), QStringLiteral("audit scan stop"));
    matcher_.clearAccepted();
    setState(state().copyWith({.status = AuditScanStatus::cleared, .scannedTags = ScannedTagList{}}));
}

void RealAuditScanNotifier::cancelProcess(QObject* context) {
    runDetached(stopScanning(), QStringLiteral("audit scan stop"));
    popRouteOf(context);  // may end this engine: nothing after it
}

void RealAuditScanNotifier::onNotification(const QByteArray& bytes) {
    // Drops the reference taken for publishing once every frame is read,
    // also when a listener throws; this may end the engine, so it runs last.
    struct ReleaseWhenDone {
        std::shared_ptr<RealAuditScanNotifier>& held;
        ~ReleaseWhenDone() { const auto last = std::move(held); }
    } release{keepAliveWhileFeeding_};
    feed_.feed(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()),
               [this](const std::uint8_t* frame, std::size_t size) { parseEpcReply(frame, size); });
}

void RealAuditScanNotifier::parseEpcReply(const std::uint8_t* frame, std::size_t size) {
    qCDebug(lcScan).noquote() << "📡 Received frame: " + hexDump(frame, size);
    if (epc_reply::isErr(frame, size)) {
        const int code = epc_reply::errorCodeOf(frame, size);
        qCDebug(lcScan).noquote() << "❌ RFID error: 0x" + (code < 0 ? QStringLiteral("-1") : QString::number(code, 16));
        return;
    }
    if (const std::size_t dataSize = epc_reply::tagDataSize(frame, size)) {
        appendScannedTag(epc_reply::tagData(frame), dataSize);
    }
}

void RealAuditScanNotifier::appendScannedTag(const std::uint8_t* read, std::size_t size) {
    // Reads count only while the scan runs: not after a pause, stop or clear.
    if (!readsOpen_ || state().status != AuditScanStatus::scanning) return;
    // The read's text is upper-case hexadecimal, which normalisation keeps as it is.
    QString recorded;
    const auto readText = [&] {
        char text[2 * 256];
        const std::string_view hex = vh88::hexText(read, size, text);
        return QString::fromLatin1(hex.data(), qsizetype(hex.size()));
    };
    switch (matcher_.acceptBytes(read, size, recorded)) {
    case TagMatcher::Outcome::locked:
        qCDebug(lcScan) << "🔒 Match locked: new tags ignored";
        return;
    case TagMatcher::Outcome::empty:
        return;
    case TagMatcher::Outcome::duplicate:
        qCDebug(lcScan).noquote() << "♻️ Duplicate tag ignored: " + readText();
        return;
    case TagMatcher::Outcome::accepted:
        break;
    }
    qCDebug(lcScan).noquote() << "🏷️ New tag found: " + recorded;
    // A listener of a new tag may close the page and so drop the last owner
    // while the rest of the notification is still being read. Taken only
    // here: repeats, most of the reads, publish nothing.
    if (!keepAliveWhileFeeding_) keepAliveWhileFeeding_ = weak_from_this().lock();
    const ScannedTagList& tags = state().scannedTags;
    const int index = static_cast<int>(tags.size()) + 1;
    setState(state().copyWith({.scannedTags = tags.appended(ScannedTag{index, recorded})}));
}

}  // namespace stocura
