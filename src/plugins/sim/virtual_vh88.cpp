/*
 * Plays the reader side of the VH88 protocol over simulated GATT. Writes reach receiveWrite
 * through SimCharacteristic. Well-formed frames go to handleFrame, which changes the kept settings
 * and schedules replies. All outgoing bytes pass through queueFrames, which corrupts and splits
 * them as scripted, and then notify, which hands them to the characteristics that are notifying.
 * Nothing is accepted or sent unless the link is up and the reader has not vanished. Delays run on
 * the shared scheduler, and the connect and discovery callbacks hold a weak pointer to the reader.
 */
#include "sim/virtual_vh88.h"

#include <QDateTime>

#include "reader_protocol/vh88_frame.h"

namespace stocura::sim {

using plugins::BleError;
using plugins::BleLinkEvent;

namespace {

// The cast to quint8 makes bytes above 0x7F come out as 128 to 255 instead of negative values.
int byteAt(const QByteArray& b, qsizetype i) { return static_cast<quint8>(b[i]); }

// What 0x0D restores (the settings page's factory values).
struct ReaderSettingsAfterReset {
    int filter = 1;
    int power = 26;
    int interval = 5;
    int tidCount = 6;
    int userCount = 4;
    int keyboardDelay = 10;
};

}  // namespace

VirtualVH88::VirtualVH88(Options options, std::shared_ptr<Scheduler> scheduler)
    : options_(std::move(options)), scheduler_(std::move(scheduler)) {}

VirtualVH88::~VirtualVH88() = default;

// head is narrowed to 8 bits before the frame is built.
QByteArray VirtualVH88::frame(int head, int command, const QByteArray& data) {
    return vh88::replyFrame(static_cast<std::uint8_t>(head), command, data);
}

Subscription VirtualVH88::onLinkEvent(std::function<void(BleLinkEvent)> listener) {
    return linkEvents_.listen(std::move(listener));
}

// Returning early on no change keeps repeated calls from emitting duplicate events. On link loss,
// inventory stops, tracked replies are dropped and every characteristic stops notifying, so after
// a reconnect notifications must be enabled again.
void VirtualVH88::setLinked(bool linked) {
    if (linked_ == linked) return;
    linked_ = linked;
    vanished_ = false;
    if (!linked) {
        stopInventory();
        replies_.clear();
        for (auto& c : characteristics_) c->setNotifying(false);
    }
    linkEvents_.add(linked ? BleLinkEvent::connected : BleLinkEvent::disconnected);
}

// Connecting while already linked returns at once. A second connect while one is pending throws
// instead of queuing.
QCoro::Task<> VirtualVH88::connect(std::chrono::milliseconds timeout) {
    if (linked_) co_return;
    if (pendingConnect_) throw BleError("Connection already in progress");
    ++connectCount_;
    auto completion = std::make_shared<Completion<>>();
    pendingConnect_ = completion;
    std::weak_ptr<VirtualVH88> weak = weak_from_this();

    // The first timer to call this settles the completion, and any later call returns early. It
    // cancels both timers, so the loser never fires. For example, with the default 50 ms connect
    // delay and a 30 ms time-out, an accepting reader still fails with "Connection timed out".
    auto finish = [weak, completion](bool ok, const char* error) {
        auto self = weak.lock();
        if (!self || completion->settled()) return;
        self->pendingConnect_.reset();
        self->connectTimer_.cancel();
        self->connectTimeout_.cancel();
        if (ok) {
            self->setLinked(true);
            completion->resolve();
        } else {
            completion->fail(BleError(error));
        }
    };
    // hang arms no connect timer, so only the time-out can end it.
    if (connectBehaviour_ == ConnectBehaviour::accept)
        connectTimer_ = scheduler_->after(options_.connectDelay, [finish] { finish(true, nullptr); });
    else if (connectBehaviour_ == ConnectBehaviour::refuse)
        connectTimer_ = scheduler_->after(options_.connectDelay, [finish] { finish(false, "Connection refused"); });
    // hangForever arms nothing at all; only disconnect can fail the pending completion.
    if (connectBehaviour_ != ConnectBehaviour::hangForever)
        connectTimeout_ = scheduler_->after(timeout, [finish] { finish(false, "Connection timed out"); });

    co_await *completion;
}

// Counts every request, even one made when no link exists. A pending connect is failed first.
// setLinked(false) then emits a disconnect event only if the link was actually up.
QCoro::Task<> VirtualVH88::disconnect() {
    ++disconnectRequests_;
    if (auto pending = std::exchange(pendingConnect_, nullptr)) {
        connectTimer_.cancel();
        connectTimeout_.cancel();
        pending->fail(BleError("Connection cancelled"));
    }
    setLinked(false);
    co_return;
}

// Every discovery builds fresh characteristic objects and replaces characteristics_.
// Characteristics from an earlier discovery no longer receive notifications. The detached timer is
// not counted by pendingWork.
QCoro::Task<std::vector<plugins::BleService>> VirtualVH88::discoverServices() {
    if (!linked_) throw BleError("Device not connected");
    Completion<std::vector<plugins::BleService>> done;
    std::weak_ptr<VirtualVH88> weak = weak_from_this();
    auto timer = scheduler_->after(options_.discoveryDelay, [weak, done]() mutable {
        auto self = weak.lock();
        if (!self) return;
        // The link is checked again because it may have dropped during the discovery delay.
        if (self->discoveryFails_ || !self->linked_) {
            done.fail(BleError("Service discovery failed"));
            return;
        }
        self->characteristics_.clear();
        std::vector<plugins::BleService> services;
        for (const auto& definition : self->options_.layout) {
            plugins::BleService service{definition.uuid, {}};
            for (const auto& c : definition.characteristics) {
                auto characteristic = std::make_shared<SimCharacteristic>(c, weak);
                self->characteristics_.push_back(characteristic);
                service.characteristics.push_back(characteristic);
            }
            services.push_back(std::move(service));
        }
        done.resolve(std::move(services));
    });
    timer.detach();
    co_return co_await done;
}

QCoro::Task<> VirtualVH88::enableNotifications(SimCharacteristic& characteristic, bool enabled) {
    const auto p = characteristic.properties();
    // The reader's own link and vanish state are checked before anything else, then the scripted
    // failure and a missing notify or indicate property.
    if (!linked_ || vanished_) throw BleError("Device not connected");
    if (notifyFails_ || (!p.notify && !p.indicate)) throw BleError("Enabling notifications failed");
    // The descriptor write takes a moment, like a real one.
    Completion<> done;
    scheduler_->after(options_.replyDelay, [done]() mutable { done.resolve(); }).detach();
    co_await done;
    // Checked again after the delay: if the link dropped meanwhile, setLinked has already cleared
    // every notifying flag, and turning this one back on would be wrong.
    if (!linked_) throw BleError("Device not connected");
    characteristic.setNotifying(enabled);
}

QCoro::Task<> VirtualVH88::receiveWrite(const SimCharacteristic& characteristic, QByteArray value,
                                        bool withoutResponse) {
    const auto p = characteristic.properties();
    if (!linked_ || vanished_) throw BleError("Device not connected");
    if (writeFails_) throw BleError("Write failed");
    // The property that is required depends on the write type. For example, a write without
    // response needs writeWithoutResponse even when write is set.
    if (withoutResponse ? !p.writeWithoutResponse : !p.write) throw BleError("Write not permitted");
    ++(withoutResponse ? writesWithoutResponse_ : writesWithResponse_);

    // One write is one command frame; anything else is not answered.
    const bool wellFormed = vh88::isCommandFrame(vh88::bytesOf(value), static_cast<std::size_t>(value.size()));
    // Only well-formed frames are recorded with their arrival time and handled. Everything else
    // goes to rejected_ and gets no answer, though a write with response is still acknowledged
    // after the delay.
    if (wellFormed) {
        received_.append(value);
        receivedAt_.append(scheduler_->now());
        handleFrame(value);
    } else {
        rejected_.append(value);
    }

    // A write with response returns only after the reply delay, as an acknowledgement. Any reply
    // from handleFrame has already been scheduled by then.
    if (withoutResponse) co_return;
    Completion<> done;
    scheduler_->after(options_.replyDelay, [done]() mutable { done.resolve(); }).detach();
    co_await done;
}

// Starts at the epoch in UTC and advances with the scheduler's time, shifted by whatever offset
// 0x11 last set.
QDateTime VirtualVH88::clock() const {
    return QDateTime::fromMSecsSinceEpoch(0, Qt::UTC).addMSecs(scheduler_->now().count() + clockOffsetMs_);
}

void VirtualVH88::handleFrame(const QByteArray& f) {
    const int command = byteAt(f, vh88::kCommandIndex);
    // payload holds the data bytes between the command byte and the trailing bytes that
    // kMinFrameSize counts.
    const QByteArray payload = f.mid(vh88::kDataIndex, f.size() - qsizetype(vh88::kMinFrameSize));
    const QByteArray ok(1, '\0');
    // A missing argument reads as -1, so the range checks reject it. For example, a 0x04 with no
    // data fails 0 to 33 and gets error 02.
    auto arg = [&](int i) { return i < payload.size() ? byteAt(payload, i) : -1; };
    // A scripted error is checked before the switch, so it replaces the normal answer and none of
    // that command's settings change.
    if (auto scripted = errorReplies_.find(command); scripted != errorReplies_.end()) {
        sendErrorFrame(command, scripted->second);
        return;
    }
    switch (command) {
    case 0x02:  // duplicate filter
        // Any value other than 1 turns the filter off, including a missing argument.
        filter_ = arg(0) == 1 ? 1 : 0;
        sendReply(command, ok);
        break;
    case 0x03:
        sendReply(command, {filter_});
        break;
    case 0x04:  // power
        // 33 is accepted and 34 gets error 02; power stays unchanged on error.
        if (arg(0) < 0 || arg(0) > 33) {
            sendErrorFrame(command, 0x02);
        } else {
            power_ = arg(0);
            sendReply(command, ok);
        }
        break;
    case 0x06:  // working parameters
        sendReply(command, {power_, inventoryIntervalSetting(), filter_, workingModule_, keyboardDelay_});
        break;
    case 0x0A:
        keyboardDelay_ = arg(0);
        sendReply(command, ok);
        break;
    case 0x0D: {  // factory settings; the clock runs on
        const ReaderSettingsAfterReset reset;
        filter_ = reset.filter;
        power_ = reset.power;
        options_.inventoryInterval = Millis(reset.interval);
        options_.tidEnabled = false;
        tidStart_ = 0;
        tidCount_ = reset.tidCount;
        options_.userEnabled = false;
        userStart_ = 0;
        userCount_ = reset.userCount;
        workingModule_ = 0;
        keyboardDelay_ = reset.keyboardDelay;
        sendReply(command, ok);
        break;
    }
    case 0x11:  // year % 100, month, day, hour, minute, second
        // A wrong length is answered with a normal reply carrying 01, not an error frame.
        if (payload.size() != 6) {
            sendReply(command, QByteArray(1, '\x01'));
            break;
        }
        // A byte value of n means the year 2000 + n. The offset is set so that clock() returns the
        // given time at this moment. An impossible date leaves the clock as it was but is still
        // answered 00.
        if (const QDateTime set(QDate(2000 + arg(0), arg(1), arg(2)), QTime(arg(3), arg(4), arg(5)), Qt::UTC);
            set.isValid())
            clockOffsetMs_ = set.toMSecsSinceEpoch() - scheduler_->now().count();
        sendReply(command, ok);
        break;
    case 0x12: {
        const QDateTime t = clock();
        sendReply(command, {t.date().year() % 100, t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
                            t.time().second()});
        break;
    }
    case 0x13:
        // A missing argument (-1) is clamped to 0 instead of being rejected. The new interval
        // reaches a running inventory only on its next start.
        options_.inventoryInterval = Millis(std::max(0, arg(0)));
        sendReply(command, ok);
        break;
    case 0x14:
        sendReply(command, {inventoryIntervalSetting()});
        break;
    case 0x15:  // area, enabled, start address, count
        // For example, the payload 01 01 00 04 enables USER with start 0 and count 4; a count of 0
        // or 9 is rejected.
        if (payload.size() != 4 || arg(0) > 1 || arg(3) < 1 || arg(3) > 8) {
            sendErrorFrame(command, 0x02);
            break;
        }
        if (arg(0) == 0) {
            options_.tidEnabled = arg(1) == 1;
            tidStart_ = arg(2);
            tidCount_ = arg(3);
        } else {
            options_.userEnabled = arg(1) == 1;
            userStart_ = arg(2);
            userCount_ = arg(3);
        }
        sendReply(command, ok);
        break;
    case 0x16: {
        if (arg(0) != 0 && arg(0) != 1) {
            sendErrorFrame(command, 0x02);
            break;
        }
        const AreaSetting area = arg(0) == 0 ? tidSetting() : userSetting();
        sendReply(command, {arg(0), area.enabled ? 1 : 0, area.start, area.count});
        break;
    }
    case 0x18:
        sendReply(command, {options_.versionMajor, options_.versionMinor});
        break;
    case 0x1D:
    case 0x2D:
        // 0x1D selects module 1 and 0x2D selects module 0.
        workingModule_ = command == 0x1D ? 1 : 0;
        sendReply(command, ok);
        break;
    case 0xE1:  // continuous inventory; the start and stop are not answered
        // 1 starts inventory and any other value stops it, including a missing argument.
        if (arg(0) == 1)
            startInventory();
        else
            stopInventory();
        break;
    default:
        // Any command not listed above gets error 01.
        sendErrorFrame(command, 0x01);
        break;
    }
}

// Returning early while the timer runs keeps repeated start frames from stacking timers. The
// interval is read only here.
void VirtualVH88::startInventory() {
    if (inventoryTimer_.active()) return;
    inventoryTimer_ = scheduler_->every(options_.inventoryInterval, [this] { inventoryTick(); });
}

void VirtualVH88::stopInventory() { inventoryTimer_.cancel(); }

// Each tick sends framesPerNotification_ frames that cycle through the tags. With 5 tags and 2
// frames per tick, the ticks carry tags 0 and 1, then 2 and 3, then 4 and 0. The modulo keeps the
// index in range if setTags shrinks the list.
void VirtualVH88::inventoryTick() {
    if (options_.tags.isEmpty()) return;
    QList<QByteArray> frames;
    for (int i = 0; i < framesPerNotification_; ++i) {
        frames.append(tagFrame(options_.tags[nextTag_ % options_.tags.size()]));
        nextTag_ = (nextTag_ + 1) % options_.tags.size();
    }
    queueFrames(frames);
}

QByteArray VirtualVH88::tagFrame(const QByteArray& epc) const {
    QByteArray data = epc;
    // Resizes to count words: shorter data is padded with zero bytes and longer data is cut. A
    // count of 4 always gives 8 bytes.
    auto words = [](QByteArray bytes, int count) {
        bytes.resize(count * 2, '\0');
        return bytes;
    };
    if (options_.tidEnabled) data.append(words(options_.tid, tidCount_));
    if (options_.userEnabled) data.append(words(options_.user, userCount_));
    return frame(vh88::kReplyOk, 0xE1, data);
}

void VirtualVH88::sendReply(int command, std::initializer_list<int> values) {
    queueReply(vh88::frame(vh88::kReplyOk, command, values.begin(), values.end()));
}

void VirtualVH88::sendReply(int command, const QByteArray& data) { queueReply(frame(vh88::kReplyOk, command, data)); }

// Finished timers are pruned before each new one is added, so replies_ holds only pending replies.
// A reply that fires after the link drops is discarded by notify.
void VirtualVH88::queueReply(QByteArray reply) {
    const QList<QByteArray> frames{std::move(reply)};
    std::erase_if(replies_, [](const TimerHandle& t) { return !t.active(); });
    replies_.push_back(scheduler_->after(options_.replyDelay, [this, frames] { queueFrames(frames); }));
}

// Unlike sendReply, this goes out at once, without the reply delay.
void VirtualVH88::sendErrorFrame(int command, int errorCode) {
    queueFrames({frame(vh88::kReplyError, command, QByteArray(1, static_cast<char>(errorCode)))});
}

void VirtualVH88::queueFrames(const QList<QByteArray>& frames) {
    QByteArray bytes;
    for (QByteArray f : frames) {
        // Flips bits of each frame's last byte, which breaks that frame's check.
        if (corruptChecksums_) f[f.size() - 1] = static_cast<char>(f[f.size() - 1] ^ 0x5A);
        bytes.append(f);
    }
    if (chunkSize_ <= 0) {
        notify(bytes);
        return;
    }
    // For example, 30 bytes with a chunk size of 20 go out as two notifications, of 20 and 10
    // bytes.
    for (qsizetype at = 0; at < bytes.size(); at += chunkSize_) notify(bytes.mid(at, chunkSize_));
}

void VirtualVH88::injectNotification(const QByteArray& bytes) { notify(bytes); }

void VirtualVH88::notify(const QByteArray& bytes) {
    if (!linked_ || vanished_) return;
    // Copy: a listener may rediscover and replace the list.
    const auto characteristics = characteristics_;
    for (const auto& c : characteristics)
        if (c->notifying()) c->deliver(bytes);
}

void VirtualVH88::dropLink() { setLinked(false); }

void VirtualVH88::falseAlarmDisconnect() { linkEvents_.add(BleLinkEvent::disconnected); }

// Does nothing if the link is not up. linked_ stays set, so isConnected still reports true;
// inventory stops, and notify drops any pending replies.
void VirtualVH88::vanish() {
    if (!linked_) return;
    vanished_ = true;
    stopInventory();
}

// Counts listeners only on characteristics from the latest discovery.
std::size_t VirtualVH88::valueListenerCount() const {
    std::size_t n = 0;
    for (const auto& c : characteristics_) n += c->listenerCount();
    return n;
}

// Counts inventory, the connect timers and pending replies. The detached timers for discovery,
// notify enabling and write acknowledgements are not counted.
std::size_t VirtualVH88::pendingWork() const {
    std::size_t n = inventoryTimer_.active() ? 1 : 0;
    n += connectTimer_.active() + connectTimeout_.active();
    for (const auto& r : replies_) n += r.active();
    return n;
}

}  // namespace stocura::sim
