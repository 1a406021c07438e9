/*
 * Keeps preferences in one JSON object that is read from its file on first access and cached. Each
 * change edits a copy, writes it atomically, and only then replaces the cache. The file path is
 * resolved lazily too.
 */
#include "json_preferences_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

#include <cmath>
#include <limits>

#include "text/json_nesting.h"

namespace stocura::plugins {

JsonPreferencesStore::JsonPreferencesStore(QString filePath) : path_(std::move(filePath)) {}

const QString& JsonPreferencesStore::path() {
    // The default path is looked up once and then kept in path_, so later calls reuse it.
    if (path_.isEmpty()) path_ = defaultFilePath();
    return path_;
}

QString JsonPreferencesStore::defaultFilePath() {
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(dir).filePath(QStringLiteral("stocura/preferences.json"));
}

const QJsonObject& JsonPreferencesStore::values() {
    if (loaded_) return values_;
    QFile file(path());
    // A missing file yields an empty store. An existing file that cannot be opened throws before
    // loaded_ is set, so the next access tries again.
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            throw PreferencesError("cannot read preferences: " + file.errorString().toStdString());
        const QByteArray text = file.readAll();
        // A damaged file is not fatal: it is replaced on the next write. One
        // nested deeper than any the store writes counts as damaged.
        if (!jsonNestsDeeperThan(std::string_view(text.constData(), static_cast<std::size_t>(text.size())))) {
            QJsonParseError error{};
            const auto doc = QJsonDocument::fromJson(text, &error);
            // Parse errors or a top-level array leave values_ empty, which is then marked loaded.
            if (error.error == QJsonParseError::NoError && doc.isObject()) values_ = doc.object();
        }
    }
    loaded_ = true;
    return values_;
}

void JsonPreferencesStore::save(const QJsonObject& values) {
    // The result of mkpath is not checked here. A folder that cannot be made shows up as the open
    // failure below.
    QDir().mkpath(QFileInfo(path()).absolutePath());
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly))
        throw PreferencesError("cannot write preferences: " + file.errorString().toStdString());
    file.write(QJsonDocument(values).toJson(QJsonDocument::Indented));
    // QSaveFile only replaces the real file on commit, so a failed write leaves the old file
    // intact.
    if (!file.commit()) throw PreferencesError("cannot write preferences: " + file.errorString().toStdString());
}

void JsonPreferencesStore::change(const std::function<void(QJsonObject&)>& edit) {
    // The new values count only once they are on disk: a failed write leaves
    // the store as it was.
    QJsonObject next = values();
    edit(next);
    save(next);
    values_ = std::move(next);
}

QCoro::Task<std::optional<bool>> JsonPreferencesStore::getBool(QString key) {
    const auto v = values().value(key);
    co_return v.isBool() ? std::optional<bool>(v.toBool()) : std::nullopt;
}

QCoro::Task<std::optional<int>> JsonPreferencesStore::getInt(QString key) {
    const auto v = values().value(key);
    // JSON keeps every number as a double, so the type check alone cannot tell an int.
    if (!v.isDouble()) co_return std::nullopt;
    const double d = v.toDouble();
    // Only whole numbers that fit an int count; anything else was not stored as one.
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) || d != std::trunc(d))
        co_return std::nullopt;
    co_return static_cast<int>(d);
}

QCoro::Task<> JsonPreferencesStore::setBool(QString key, bool value) {
    // The lambda captures by reference, which holds because change runs it synchronously. A
    // failure in change throws out of this task to its awaiter.
    change([&](QJsonObject& v) { v.insert(key, value); });
    co_return;
}

QCoro::Task<> JsonPreferencesStore::setInt(QString key, int value) {
    change([&](QJsonObject& v) { v.insert(key, value); });
    co_return;
}

QCoro::Task<> JsonPreferencesStore::remove(QString key) {
    change([&](QJsonObject& v) { v.remove(key); });
    co_return;
}

}  // namespace stocura::plugins
