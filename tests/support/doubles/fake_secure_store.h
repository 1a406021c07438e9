/*
 * Stands in for SecureStore with a map in memory. Each operation bumps its counter before checking
 * for failure, so failed calls are counted too. A failure throws SecureStoreError and leaves
 * `values` unchanged.
 */
#pragma once

#include <QMap>

#include "plugins/secure_store.h"

namespace stocura::testing {

// Secure store in memory that fails on demand.
class FakeSecureStore : public plugins::SecureStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override {
        ++reads;
        if (failReads) throw plugins::SecureStoreError("read failed");
        // A missing key yields std::nullopt, which keeps it distinct from a key stored with an
        // empty value.
        if (!values.contains(key)) co_return std::nullopt;
        co_return values.value(key);
    }
    QCoro::Task<> write(QString key, QString value) override {
        ++writes;
        if (failWrites) throw plugins::SecureStoreError("write failed");
        values.insert(key, value);
        co_return;
    }
    QCoro::Task<> remove(QString key) override {
        ++removes;
        if (failRemoves) throw plugins::SecureStoreError("delete failed");
        values.remove(key);
        co_return;
    }

    QMap<QString, QString> values;
    bool failReads = false;
    bool failWrites = false;
    bool failRemoves = false;
    int reads = 0;
    int writes = 0;
    int removes = 0;
};

}  // namespace stocura::testing
