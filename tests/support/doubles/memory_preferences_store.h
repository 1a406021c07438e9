/*
 * Keeps preferences in a QVariantMap that tests read and set directly, and answers the store's
 * typed calls from it: a getter returns a value only when the stored variant has exactly that
 * type. Each call first checks the failure switches, so a call that fails changes nothing.
 */
#pragma once

#include <QList>
#include <QPair>
#include <QVariantMap>

#include "plugins/preferences_store.h"

namespace stocura::testing {

// Preferences in memory, typed like the real store; fails on demand.
class MemoryPreferencesStore : public plugins::PreferencesStore {
public:
    QCoro::Task<std::optional<bool>> getBool(QString key) override {
        check(failReads);
        const QVariant v = values.value(key);
        // A missing key gives an invalid variant and so no value, and an int stored under the key
        // is not read as a bool.
        if (v.typeId() != QMetaType::Bool) co_return std::nullopt;
        co_return v.toBool();
    }
    QCoro::Task<std::optional<int>> getInt(QString key) override {
        check(failReads);
        const QVariant v = values.value(key);
        if (v.typeId() != QMetaType::Int) co_return std::nullopt;
        co_return v.toInt();
    }
    QCoro::Task<> setBool(QString key, bool value) override {
        check(failWrites);
        values.insert(key, value);
        writes.append({key, value});
        co_return;
    }
    QCoro::Task<> setInt(QString key, int value) override {
        check(failWrites);
        values.insert(key, value);
        writes.append({key, value});
        co_return;
    }
    QCoro::Task<> remove(QString key) override {
        check(failWrites);
        // Removals are not added to writes.
        values.remove(key);
        co_return;
    }

    QVariantMap values;
    QList<QPair<QString, QVariant>> writes;  // every successful write, in order
    bool fail = false;                       // reads and writes
    bool failReads = false;
    bool failWrites = false;

private:
    void check(bool failThis) const {
        if (fail || failThis) throw plugins::PreferencesError("preferences unavailable");
    }
};

}  // namespace stocura::testing
