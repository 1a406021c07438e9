#pragma once

#include <QJsonObject>

#include <functional>

#include "plugins/preferences_store.h"

namespace stocura::plugins {

// Preferences kept as a typed JSON file (bool stays bool, int stays int),
// written atomically after every change.
class JsonPreferencesStore final : public PreferencesStore {
public:
    // Default file: the user's configuration folder for this application.
    // Empty: the default file, located on first use (after start-up has
    // silenced diagnostics; looking up the folder may print a warning).
    explicit JsonPreferencesStore(QString filePath = {});
    static QString defaultFilePath();

    QCoro::Task<std::optional<bool>> getBool(QString key) override;
    QCoro::Task<std::optional<int>> getInt(QString key) override;
    QCoro::Task<> setBool(QString key, bool value) override;
    QCoro::Task<> setInt(QString key, int value) override;
    QCoro::Task<> remove(QString key) override;

private:
    const QJsonObject& values();
    void save(const QJsonObject& values);
    void change(const std::function<void(QJsonObject&)>& edit);

    const QString& path();

    QString path_;
    bool loaded_ = false;
    QJsonObject values_;
};

}  // namespace stocura::plugins
