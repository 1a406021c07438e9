/*
 * Stands in for ReaderChannel. sendCommand records the frame first, optionally suspends until
 * releaseWrites(), and only then checks failWrites, so a held write fails only when it is
 * released. Notifications pass through an EventStream: notify() delivers bytes to every listener
 * subscribed through listenNotifications, and listenCalls counts the subscriptions.
 */
#pragma once

#include "features/audit/provider/scan/reader_channel.h"

#include <QByteArray>
#include <QString>

#include <coroutine>
#include <stdexcept>
#include <vector>

namespace stocura::testing {

// A reader link for the scan engine: records written frames, delivers
// notifications on demand, fails or holds writes when told to.
class FakeReaderChannel : public ReaderChannel {
public:
    bool readyForScanning() const override { return ready; }
    bool canWrite() const override { return writable; }

    QCoro::Task<> sendCommand(QByteArray frame) override {
        written.push_back(frame);
        // Holding stores the coroutine's handle in held_. The write stays suspended until
        // releaseWrites() resumes it.
        if (holdWrites) co_await Held{this};
        if (failWrites) throw std::runtime_error(failMessage.toStdString());
    }

    Subscription listenNotifications(std::function<void(const QByteArray&)> onBytes) override {
        ++listenCalls;
        return notifications_.listen(std::move(onBytes));
    }

    void notify(const QByteArray& bytes) { notifications_.add(bytes); }
    std::size_t listenerCount() const { return notifications_.listenerCount(); }

    // Completes the writes held so far, in order.
    void releaseWrites() {
        // The handles are moved out before resuming, so a resumed coroutine that writes and holds
        // again lands in the fresh held_ and is not resumed in this pass.
        auto pending = std::move(held_);
        held_.clear();
        for (auto handle : pending) handle.resume();
    }
    std::size_t heldWrites() const { return held_.size(); }

    bool ready = true;
    bool writable = true;
    bool failWrites = false;
    bool holdWrites = false;
    QString failMessage = QStringLiteral("write rejected");
    std::vector<QByteArray> written;
    int listenCalls = 0;

private:
    struct Held {
        FakeReaderChannel* channel;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { channel->held_.push_back(handle); }
        void await_resume() const noexcept {}
    };

    EventStream<QByteArray> notifications_;
    std::vector<std::coroutine_handle<>> held_;
};

}  // namespace stocura::testing
