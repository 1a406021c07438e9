#pragma once

#include <QMetaObject>
#include <QTimer>

#include <chrono>
#include <vector>

#include "async/completion.h"
#include "plugins/ble_central.h"

namespace stocura::plugins {

// The signal connections of one waiting operation plus its time-out; all of
// them go when the operation's scope ends, so a late signal finds nothing.
class QtBleWait {
public:
    QtBleWait() { timer_.setSingleShot(true); }
    ~QtBleWait() {
        for (auto& c : connections_) QObject::disconnect(c);
    }
    QtBleWait(const QtBleWait&) = delete;
    QtBleWait& operator=(const QtBleWait&) = delete;

    void add(QMetaObject::Connection c) { connections_.push_back(std::move(c)); }

    template <class T>
    void failAfter(std::chrono::milliseconds timeout, Completion<T> done, const char* message) {
        add(QObject::connect(&timer_, &QTimer::timeout, [done, message]() mutable { done.fail(BleError(message)); }));
        timer_.start(static_cast<int>(timeout.count()));
    }

private:
    QTimer timer_;
    std::vector<QMetaObject::Connection> connections_;
};

}  // namespace stocura::plugins
