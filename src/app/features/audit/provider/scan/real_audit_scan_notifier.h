#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "async/alive_token.h"
#include "features/audit/provider/scan/audit_scan_engine.h"
#include "features/audit/provider/scan/reader_channel.h"
#include "features/audit/provider/scan/reply_frame_feed.h"
#include "features/audit/provider/scan/tag_matcher.h"
#include "state/provider.h"
#include "time/scheduler.h"

namespace stocura {

// Runs one audit inventory on the connected reader: counts down, starts the
// reader's continuous inventory, turns every reply frame into an accepted tag
// and stops, pauses or clears on request. Make it with std::make_shared (the
// notification path keeps it alive while a listener reacts).
class RealAuditScanNotifier : public AuditScanEngine, public std::enable_shared_from_this<RealAuditScanNotifier> {
public:
    static constexpr const char* kNotConnected = "RFID device not properly connected";

    explicit RealAuditScanNotifier(ProviderContainer& container);
    ~RealAuditScanNotifier() override;

    void startCountdown() override;
    void setExpectedRfids(const QStringList& rfids) override;
    QCoro::Task<> startScanning(std::optional<int> powerDbm = std::nullopt) override;
    QCoro::Task<> stopScanning() override;
    void pauseScanning() override;
    void clearScannedList() override;
    void cancelProcess(QObject* context) override;
    void dispose() override;

    bool hasAllExpectedMatched() const { return matcher_.hasAllExpectedMatched(); }
    // Bytes waiting for the rest of a frame.
    std::size_t bufferedBytes() const { return feed_.buffered(); }

private:
    void onNotification(const QByteArray& bytes);
    void parseEpcReply(const std::uint8_t* frame, std::size_t size);
    // read: the reply's data, whose hexadecimal text is the code.
    void appendScannedTag(const std::uint8_t* read, std::size_t size);
    // Stops taking reads and forgets the subscription.
    void closeReads();

    ProviderContainer& container_;
    std::shared_ptr<Scheduler> scheduler_;
    ReplyFrameFeed feed_;
    TagMatcher matcher_;
    Subscription subscription_;
    // Reads count only between a start's subscription and the next stop.
    bool readsOpen_ = false;
    // The start frame went (or is going) out and no stop frame since: the
    // link it went to, so that leaving the page can stop the reader.
    std::shared_ptr<ReaderChannel> inventoryChannel_;
    // Bumped by every start and stop: a start that waited finds out that it was overtaken.
    std::uint64_t run_ = 0;
    // Lets waiting coroutines find out that the engine is gone.
    AliveToken alive_;
    bool disposed_ = false;
    // This engine, held from the first tag a notification publishes until
    // that notification is read.
    std::shared_ptr<RealAuditScanNotifier> keepAliveWhileFeeding_;
};

}  // namespace stocura
