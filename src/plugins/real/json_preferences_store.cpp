#include "json_preferences_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

namespace stocura::plugins {

JsonPreferencesStore::JsonPreferencesStore(QString filePath) : path_(std::move(filePath)) {}

QString JsonPreferencesStore::defaultFilePath() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(dir).filePath(QStringLiteral("stocura/preferences.json"));
}

const QJsonObject& JsonPreferencesStore::values() {
    if (loaded_) return values_;
    QFile file(path_);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            throw PreferencesError("cannot read preferences: " + file.errorString().toStdString());
        QJsonParseError error{};
        const auto doc = QJsonDocument::fromJson(file.readAll(), &error);
        // A damaged file is not fatal: it is replaced on the next write.
        if (error.error == QJsonParseError::NoError && doc.isObject()) values_ = doc.object();
    }
    loaded_ = true;
    return values_;
}

void JsonPreferencesStore::save() {
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        throw PreferencesError("cannot write preferences: " + file.errorString().toStdString());
    file.write(QJsonDocument(values_).toJson(QJsonDocument::Indented));
    if (!file.commit()) throw PreferencesError("cannot write preferences: " + file.errorString().toStdString());
}

QCoro::Task<std::optional<bool>> JsonPreferencesStore::getBool(QString key) {
    const auto v = values().value(key);
    co_return v.isBool() ? std::optional<bool>(v.toBool()) : std::nullopt;
}

QCoro::Task<std::optional<int>> JsonPreferencesStore::getInt(QString key) {
    const auto v = values().value(key);
    if (!v.isDouble()) co_return std::nullopt;
    const double d = v.toDouble();
    if (d != static_cast<double>(static_cast<int>(d))) co_return std::nullopt;
    co_return static_cast<int>(d);
}

QCoro::Task<> JsonPreferencesStore::setBool(QString key, bool value) {
    values();
    values_.insert(key, value);
    save();
    co_return;
}

QCoro::Task<> JsonPreferencesStore::setInt(QString key, int value) {
    values();
    values_.insert(key, value);
    save();
    co_return;
}

QCoro::Task<> JsonPreferencesStore::remove(QString key) {
    values();
    values_.remove(key);
    save();
    co_return;
}

}  // namespace stocura::plugins
