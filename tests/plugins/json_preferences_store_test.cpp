// The preferences file: typed values, reloads, damaged and unwritable files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "real/json_preferences_store.h"
#include "support/run_task.h"

namespace stocura::plugins {
namespace {

using testing::runTask;

// Each test gets a fresh temporary folder; the preferences path lies two folders deep inside it,
// folders that do not exist until a store or writeFile makes them.
class JsonPreferencesStoreTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("config/stocura/preferences.json")); }
    void writeFile(const QByteArray& contents) {
        // mkpath creates config/stocura first, so a file can be placed before any store has
        // written.
        QDir().mkpath(QFileInfo(path()).absolutePath());
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    QTemporaryDir dir;
};

// The first store lives in its own scope and is destroyed before reloaded is built, so every read
// below comes from the file on disk.
TEST_F(JsonPreferencesStoreTest, TypedValuesSurviveAReloadFromDisk) {
    {
        JsonPreferencesStore store(path());
        runTask(store.setBool(QStringLiteral("hasSeenOnboarding"), true));
        runTask(store.setBool(QStringLiteral("tid_enabled"), false));
        runTask(store.setInt(QStringLiteral("rfid_power"), 30));
        runTask(store.setInt(QStringLiteral("keyboard_delay"), 0));
        runTask(store.setInt(QStringLiteral("negative"), -7));
    }
    JsonPreferencesStore reloaded(path());
    EXPECT_EQ(runTask(reloaded.getBool(QStringLiteral("hasSeenOnboarding"))), true);
    EXPECT_EQ(runTask(reloaded.getBool(QStringLiteral("tid_enabled"))), false);
    EXPECT_EQ(runTask(reloaded.getInt(QStringLiteral("rfid_power"))), 30);
    EXPECT_EQ(runTask(reloaded.getInt(QStringLiteral("keyboard_delay"))), 0);
    EXPECT_EQ(runTask(reloaded.getInt(QStringLiteral("negative"))), -7);
    // A key never stored reads as nullopt, not as false.
    EXPECT_EQ(runTask(reloaded.getBool(QStringLiteral("never stored"))), std::nullopt);
}

TEST_F(JsonPreferencesStoreTest, AValueReadsOnlyAsTheTypeItWasStoredWith) {
    JsonPreferencesStore store(path());
    runTask(store.setBool(QStringLiteral("flag"), true));
    runTask(store.setInt(QStringLiteral("one"), 1));
    runTask(store.setInt(QStringLiteral("zero"), 0));
    EXPECT_EQ(runTask(store.getInt(QStringLiteral("flag"))), std::nullopt);
    EXPECT_EQ(runTask(store.getBool(QStringLiteral("one"))), std::nullopt);
    // An int 0 does not read as false, nor 1 as true: each getter answers only for its own type.
    EXPECT_EQ(runTask(store.getBool(QStringLiteral("zero"))), std::nullopt);
}

TEST_F(JsonPreferencesStoreTest, NumbersInTheFileThatAreNoIntReadAsAbsent) {
    // 1.5 has a fraction, 1e20 and -1e20 lie outside int, and "5" is text, so all four read
    // absent; 2147483647 is the int maximum and 3.0 is whole, so both read as ints.
    writeFile(R"({"fraction": 1.5, "huge": 1e20, "tiny": -1e20, "text": "5", "max": 2147483647, "whole": 3.0})");
    JsonPreferencesStore store(path());
    for (const char* key : {"fraction", "huge", "tiny", "text"})
        EXPECT_EQ(runTask(store.getInt(QString::fromLatin1(key))), std::nullopt) << key;
    EXPECT_EQ(runTask(store.getInt(QStringLiteral("max"))), 2147483647);
    EXPECT_EQ(runTask(store.getInt(QStringLiteral("whole"))), 3);
}

TEST_F(JsonPreferencesStoreTest, RemovedKeyIsGoneAfterAReload) {
    {
        JsonPreferencesStore store(path());
        runTask(store.setInt(QStringLiteral("rfid_power"), 30));
        runTask(store.remove(QStringLiteral("rfid_power")));
    }
    JsonPreferencesStore reloaded(path());
    EXPECT_EQ(runTask(reloaded.getInt(QStringLiteral("rfid_power"))), std::nullopt);
}

QByteArray deepPreferences(int depth) {
    // Builds a valid object whose deep member is depth nested empty arrays; for example, depth 2
    // gives "deep": [[]].
    return "{\"hasSeenOnboarding\": true, \"deep\": " + QByteArray(depth, '[') + QByteArray(depth, ']') + "}";
}

TEST_F(JsonPreferencesStoreTest, DamagedFileReadsAsEmptyAndIsReplacedOnTheNextWrite) {
    // Covers a truncated value, a top-level array instead of an object, two raw bytes, and nesting
    // 300, 10000 and 100000 deep; the deep files also hold hasSeenOnboarding true, yet the whole
    // file must read as empty.
    const QByteArray damagedFiles[] = {QByteArray("{ \"a\": tru"), QByteArray("[1, 2]"), QByteArray("\x00\xff", 2),
                                       // nested deeper than any file the store writes
                                       deepPreferences(300), deepPreferences(10000), deepPreferences(100000)};
    for (const QByteArray& damaged : damagedFiles) {
        SCOPED_TRACE(damaged.left(40).toHex().toStdString());
        writeFile(damaged);
        JsonPreferencesStore store(path());
        EXPECT_EQ(runTask(store.getBool(QStringLiteral("hasSeenOnboarding"))), std::nullopt);
        // The write replaces the damaged file, so a fresh store then reads true back.
        runTask(store.setBool(QStringLiteral("hasSeenOnboarding"), true));
        JsonPreferencesStore reloaded(path());
        EXPECT_EQ(runTask(reloaded.getBool(QStringLiteral("hasSeenOnboarding"))), true);
    }
}

TEST_F(JsonPreferencesStoreTest, UnwritablePathRaisesAndLeavesTheStoreAsItWas) {
    // The parent "folder" is a regular file, so nothing can be written below it.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Its folder is the regular file blocker, so no write below it can succeed.
    JsonPreferencesStore store(dir.filePath(QStringLiteral("blocker/preferences.json")));
    EXPECT_THROW(runTask(store.setBool(QStringLiteral("hasSeenOnboarding"), true)), PreferencesError);
    EXPECT_THROW(runTask(store.setInt(QStringLiteral("rfid_power"), 5)), PreferencesError);
    EXPECT_THROW(runTask(store.remove(QStringLiteral("rfid_power"))), PreferencesError);
    // After the failed writes the value still reads as absent: a failed set leaves nothing behind
    // in the store.
    EXPECT_EQ(runTask(store.getBool(QStringLiteral("hasSeenOnboarding"))), std::nullopt)
        << "a value that was not written must not be read back";
}

TEST_F(JsonPreferencesStoreTest, FileIsCreatedWithItsFolders) {
    JsonPreferencesStore store(path());
    // Only the file is checked here; the config/stocura folders are made by the store itself, as
    // writeFile is never called.
    runTask(store.setBool(QStringLiteral("x"), true));
    EXPECT_TRUE(QFile::exists(path()));
}

}  // namespace
}  // namespace stocura::plugins
