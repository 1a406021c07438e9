// The bearer token's store with its in-memory fallback.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include "core/service/token_storage_service.h"
#include "support/app_test_environment.h"
#include "support/log_capture.h"
#include "support/qt_printers.h"
#include "support/run_task.h"

namespace stocura {
namespace {

using testing::AppTestEnvironment;
using testing::FakeSecureStore;
using testing::LogCapture;

using testing::runTask;

// The key under which the service keeps the token; tests seed and read the fake store's values
// under it directly.
const QString kKey = QStringLiteral("auth_token");

class TokenStorageTest : public ::testing::Test {
protected:
    // Gets the service through the container's provider.
    std::shared_ptr<TokenStorageService> service() { return env.container().read(tokenStorageProvider); }
    // A fresh process on the same secure store.
    std::shared_ptr<TokenStorageService> nextRun() {
        // Clears the service's class-wide state, the memory copy and the unusable flag, while the
        // FakeSecureStore persists, so only what actually reached the store survives into the new
        // instance.
        TokenStorageService::resetForTesting();
        return std::make_shared<TokenStorageService>(env.secureStore);
    }
    FakeSecureStore& store() { return *env.secureStore; }

    AppTestEnvironment env;
};

// Each row: what is in the store, how it fails, what the code under test does,
// and what getToken returns afterwards, with the flag and the store's content.
struct FallbackCase {
    const char* name;
    // nullopt means the key is absent, while an empty QString means the key is present with empty
    // text, a separate case.
    std::optional<QString> stored;
    // Runs after the service is made and before the checks; it may call the service and flip the
    // fake's failure switches.
    std::function<void(TokenStorageService&, FakeSecureStore&)> act;
    std::optional<QString> expectedToken;
    // Expected value of storeUnusable() afterwards.
    bool expectedUnusable;
    // Store content under kKey afterwards, with the same absent versus empty distinction as
    // stored.
    std::optional<QString> expectedInStore;
};

TEST_F(TokenStorageTest, FallbackTable) {
    // Read together, the rows show that a failed read or write marks the store unusable. From then
    // on tokens live only in memory and saves no longer reach the store, so "old" stays even once
    // writes work again. Deletes still reach it, and when removal fails the key is overwritten
    // with empty text, which later reads treat as no token. When blanking fails too, no error
    // surfaces and the memory copy is cleared.
    const FallbackCase cases[] = {
        {"nothing stored", std::nullopt, [](TokenStorageService&, FakeSecureStore&) {}, std::nullopt, false,
         std::nullopt},
        {"stored token is read", QStringLiteral("abc"), [](TokenStorageService&, FakeSecureStore&) {},
         QStringLiteral("abc"), false, QStringLiteral("abc")},
        {"empty stored text counts as none", QString(), [](TokenStorageService&, FakeSecureStore&) {}, std::nullopt,
         false, QString()},
        {"save then read", std::nullopt,
         [](TokenStorageService& s, FakeSecureStore&) { runTask(s.saveToken(QStringLiteral("new"))); },
         QStringLiteral("new"), false, QStringLiteral("new")},
        {"first read fails: nothing, store unusable", QStringLiteral("abc"),
         [](TokenStorageService&, FakeSecureStore& f) { f.failReads = true; }, std::nullopt, true,
         QStringLiteral("abc")},
        {"read fails after a save in this run: the memory copy", std::nullopt,
         [](TokenStorageService& s, FakeSecureStore& f) {
             runTask(s.saveToken(QStringLiteral("t1")));
             f.failReads = true;
         },
         QStringLiteral("t1"), true, QStringLiteral("t1")},
        {"save after a failed read stays in memory", QStringLiteral("old"),
         [](TokenStorageService& s, FakeSecureStore& f) {
             f.failReads = true;
             runTask(s.getToken());
             f.failReads = false;
             runTask(s.saveToken(QStringLiteral("new")));
         },
         QStringLiteral("new"), true, QStringLiteral("old")},
        {"save fails after a good read: the new token from memory", QStringLiteral("old"),
         [](TokenStorageService& s, FakeSecureStore& f) {
             runTask(s.getToken());
             f.failWrites = true;
             runTask(s.saveToken(QStringLiteral("new")));
         },
         QStringLiteral("new"), true, QStringLiteral("old")},
        {"delete with nothing stored is quiet", std::nullopt,
         [](TokenStorageService& s, FakeSecureStore&) { runTask(s.deleteToken()); }, std::nullopt, false, std::nullopt},
        {"delete removes the token", QStringLiteral("abc"),
         [](TokenStorageService& s, FakeSecureStore&) { runTask(s.deleteToken()); }, std::nullopt, false, std::nullopt},
        {"delete fails: the stored token is blanked", QStringLiteral("abc"),
         [](TokenStorageService& s, FakeSecureStore& f) {
             f.failRemoves = true;
             runTask(s.deleteToken());
         },
         std::nullopt, true, QString()},
        {"delete after a failed save still clears the store", QStringLiteral("old"),
         [](TokenStorageService& s, FakeSecureStore& f) {
             runTask(s.getToken());
             f.failWrites = true;
             runTask(s.saveToken(QStringLiteral("new")));
             f.failWrites = false;
             runTask(s.deleteToken());
         },
         std::nullopt, true, std::nullopt},
        {"delete and blanking both fail: no failure, memory cleared", QStringLiteral("abc"),
         [](TokenStorageService& s, FakeSecureStore& f) {
             runTask(s.getToken());
             f.failRemoves = true;
             f.failWrites = true;
             runTask(s.deleteToken());
         },
         std::nullopt, true, QStringLiteral("abc")},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag and memory copy are shared across instances, so each row starts from a reset
        // service and a fresh fake store; otherwise an earlier row's failure would carry over.
        TokenStorageService::resetForTesting();
        store() = FakeSecureStore();
        if (c.stored) store().values.insert(kKey, *c.stored);
        auto s = service();

        c.act(*s, store());
        EXPECT_EQ(runTask(s->getToken()), c.expectedToken);
        EXPECT_EQ(runTask(s->getToken()), c.expectedToken) << "a read must not consume what it returns";
        EXPECT_EQ(TokenStorageService::storeUnusable(), c.expectedUnusable);
        // An absent key becomes nullopt and a present key its text, so a blanked key (empty text)
        // is told apart from a removed one.
        EXPECT_EQ(store().values.contains(kKey) ? std::optional<QString>(store().values.value(kKey)) : std::nullopt,
                  c.expectedInStore);
    }
}

// reads stays at 1, the failing first read, because the later getToken is answered from memory;
// writes stays 0 even though the fake allows operations again, because the flag, not the fake's
// switches, decides whether the store is asked.
TEST_F(TokenStorageTest, OnceUnusableTheStoreIsNotAskedForReadsOrSaves) {
    store().failReads = true;
    auto s = service();
    EXPECT_EQ(runTask(s->getToken()), std::nullopt);
    store().failReads = false;
    runTask(s->saveToken(QStringLiteral("kept")));
    EXPECT_EQ(runTask(s->getToken()), QStringLiteral("kept"));
    EXPECT_EQ(store().reads, 1);
    EXPECT_EQ(store().writes, 0);
}

// Both instances are built directly on one store, outside the container; a failed write by the
// first is seen by the second, so the flag and memory copy belong to the class, not to an
// instance.
TEST_F(TokenStorageTest, MemoryCopyAndFlagAreSharedByEveryInstance) {
    auto first = std::make_shared<TokenStorageService>(env.secureStore);
    auto second = std::make_shared<TokenStorageService>(env.secureStore);
    store().failWrites = true;
    runTask(first->saveToken(QStringLiteral("shared")));
    EXPECT_TRUE(TokenStorageService::storeUnusable());
    EXPECT_EQ(runTask(second->getToken()), QStringLiteral("shared"));
}

TEST_F(TokenStorageTest, FailedDeleteDoesNotSignTheOldUserInOnTheNextRun) {
    store().values.insert(kKey, QStringLiteral("old-user"));
    auto s = service();
    ASSERT_EQ(runTask(s->getToken()), QStringLiteral("old-user"));
    // Removal fails but writes still work, so deleteToken blanks the key rather than leaving
    // old-user readable.
    store().failRemoves = true;
    runTask(s->deleteToken());
    EXPECT_EQ(runTask(s->getToken()), std::nullopt);

    store().failRemoves = false;
    // The blanked key reads as no token in the next run, and because that read succeeds the new
    // run does not start out unusable.
    auto next = nextRun();
    EXPECT_EQ(runTask(next->getToken()), std::nullopt);
    EXPECT_FALSE(TokenStorageService::storeUnusable());
}

// Each expected line has the form "TokenStorageService.<method> failed: " followed by the fake's
// error text for that operation.
TEST_F(TokenStorageTest, FailuresAreLoggedWithTheirText) {
    struct Case {
        const char* name;
        std::function<void(TokenStorageService&, FakeSecureStore&)> act;
        QString expected;
    };
    const Case cases[] = {
        {"read",
         [](TokenStorageService& s, FakeSecureStore& f) {
             f.failReads = true;
             runTask(s.getToken());
         },
         QStringLiteral("TokenStorageService.getToken failed: read failed")},
        {"save",
         [](TokenStorageService& s, FakeSecureStore& f) {
             f.failWrites = true;
             runTask(s.saveToken(QStringLiteral("x")));
         },
         QStringLiteral("TokenStorageService.saveToken failed: write failed")},
        {"delete",
         [](TokenStorageService& s, FakeSecureStore& f) {
             f.failRemoves = true;
             runTask(s.deleteToken());
         },
         QStringLiteral("TokenStorageService.deleteToken failed: delete failed")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TokenStorageService::resetForTesting();
        store() = FakeSecureStore();
        // A new capture for each row, so only lines logged during this row's act are searched.
        LogCapture log;
        c.act(*service(), store());
        EXPECT_TRUE(log.contains(c.expected)) << log.lines().join('\n').toStdString();
    }
}

// The clean-up of a damaged store file after a failed read.
class CorruptStoreCleanUpTest : public TokenStorageTest {
protected:
    // These tests change APPDATA for the whole process, so its earlier value, and whether it was
    // set at all, is saved here and put back in TearDown.
    void SetUp() override {
        hadAppData_ = qEnvironmentVariableIsSet("APPDATA");
        savedAppData_ = qgetenv("APPDATA");
        ASSERT_TRUE(appData_.isValid());
    }
    void TearDown() override {
        if (hadAppData_)
            qputenv("APPDATA", savedAppData_);
        else
            qunsetenv("APPDATA");
    }

    // Turns the clean-up option on explicitly so these tests run it on any platform; service()
    // keeps the default options.
    std::shared_ptr<TokenStorageService> windowsService() {
        auto options = TokenStorageService::defaultOptions();
        options.clearCorruptStoreFile = true;
        return std::make_shared<TokenStorageService>(env.secureStore, options);
    }
    // The path is built from companyFolder, productFolder and storeFileName of the default options
    // under the temporary folder; it matches the service's path only once a test points APPDATA at
    // that folder.
    QString storeFile() const {
        const auto o = TokenStorageService::defaultOptions();
        return QDir(appData_.path()).filePath(o.companyFolder + "/" + o.productFolder + "/" + o.storeFileName);
    }
    void createStoreFile() {
        QDir().mkpath(QFileInfo(storeFile()).absolutePath());
        QFile f(storeFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The content doesn't matter; only whether the file exists is checked.
        f.write("damaged");
    }

    QTemporaryDir appData_;

private:
    bool hadAppData_ = false;
    QByteArray savedAppData_;
};

// A failed read starts the clean-up: the damaged file is deleted and logged, while the read still
// answers with no token.
TEST_F(CorruptStoreCleanUpTest, DeletesTheDamagedFileAfterAFailedRead) {
    qputenv("APPDATA", appData_.path().toUtf8());
    createStoreFile();
    store().failReads = true;
    LogCapture log;
    EXPECT_EQ(runTask(windowsService()->getToken()), std::nullopt);
    EXPECT_FALSE(QFile::exists(storeFile()));
    EXPECT_TRUE(log.contains(QStringLiteral("Deleted corrupt Windows secure storage file")));
    EXPECT_TRUE(TokenStorageService::storeUnusable()) << "the store stays unusable for the rest of the run";
}

TEST_F(CorruptStoreCleanUpTest, DoesNothingAndLogsNothingWithoutAppData) {
    // nullptr selects an unset APPDATA and "" an empty one; neither gives a folder to look in.
    for (const char* value : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(value ? "empty" : "unset");
        TokenStorageService::resetForTesting();
        if (value)
            qputenv("APPDATA", value);
        else
            qunsetenv("APPDATA");
        store().failReads = true;
        auto s = windowsService();
        LogCapture log;
        // The clean-up is called directly, and with no folder it must log nothing even though
        // reads fail.
        runTask(s->clearCorruptStoreFile());
        EXPECT_TRUE(log.lines().isEmpty()) << log.lines().join('\n').toStdString();
        EXPECT_EQ(runTask(s->getToken()), std::nullopt);
    }
}

// With no damaged file in place there is nothing to delete and nothing to log.
TEST_F(CorruptStoreCleanUpTest, NoFileMeansNothingToDo) {
    qputenv("APPDATA", appData_.path().toUtf8());
    LogCapture log;
    runTask(windowsService()->clearCorruptStoreFile());
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(CorruptStoreCleanUpTest, AFileThatCannotBeDeletedIsLoggedAndTheReadStillAnswers) {
    qputenv("APPDATA", appData_.path().toUtf8());
    // A non-empty folder where the file should be: removing it fails.
    QDir().mkpath(storeFile() + "/inside");
    store().failReads = true;
    LogCapture log;
    // The failed removal is logged with its error after the prefix, yet getToken still returns
    // nullopt instead of failing.
    EXPECT_EQ(runTask(windowsService()->getToken()), std::nullopt);
    EXPECT_TRUE(log.contains(QStringLiteral("Unable to clear corrupt Windows secure storage file: ")))
        << log.lines().join('\n').toStdString();
}

// service() uses the default options: off Windows they leave the file in place, while on Windows
// they run the clean-up, which is why the test skips there.
TEST_F(CorruptStoreCleanUpTest, OffWindowsTheCleanUpIsNotRun) {
#if defined(_WIN32)
    GTEST_SKIP() << "Windows runs the clean-up";
#else
    qputenv("APPDATA", appData_.path().toUtf8());
    createStoreFile();
    store().failReads = true;
    runTask(service()->getToken());
    EXPECT_TRUE(QFile::exists(storeFile()));
#endif
}

}  // namespace
}  // namespace stocura
