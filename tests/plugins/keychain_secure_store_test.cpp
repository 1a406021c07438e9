// The keyring through qtkeychain: failing fast without a session bus, and a
// round trip against a real Secret Service when the suite runs inside one.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include "real/keychain_secure_store.h"
#include "support/qt_printers.h"
#include "support/run_task.h"

namespace stocura::plugins {
namespace {

using testing::runTask;

constexpr const char* kChildMarker = "STOCURA_KEYCHAIN_NO_BUS_CHILD";

// Runs inside a child process whose session bus address leads nowhere (the
// parent's bus, if any, must not be reached: Qt connects once per process).
TEST(KeychainWithoutBusChild, EveryOperationFailsWithAnError) {
    if (!qEnvironmentVariableIsSet(kChildMarker)) GTEST_SKIP() << "runs as a child of the test below";
    KeychainSecureStore store(QStringLiteral("stocura-test"));
    EXPECT_THROW(runTask(store.read(QStringLiteral("auth_token"))), SecureStoreError);
    EXPECT_THROW(runTask(store.write(QStringLiteral("auth_token"), QStringLiteral("t"))), SecureStoreError);
    EXPECT_THROW(runTask(store.remove(QStringLiteral("auth_token"))), SecureStoreError);
}

TEST(KeychainSecureStore, FailsWithAnErrorInsteadOfHangingWhenThereIsNoSessionBus) {
    QProcess child;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildMarker), QStringLiteral("1"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/stocura-bus"));
    env.remove(QStringLiteral("GNOME_KEYRING_CONTROL"));
    // The child runs its one test whole, and leaves this shard's report alone.
    for (const char* name : {"GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX", "GTEST_OUTPUT"})
        env.remove(QString::fromLatin1(name));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=KeychainWithoutBusChild.*")});
    ASSERT_TRUE(child.waitForFinished(120000)) << "the keyring blocked without a session bus";
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

// Needs a Secret Service (scripts/test provides one: a private session bus with
// an unlocked gnome-keyring).
TEST(KeychainSecureStore, RoundTripAgainstARealKeyring) {
    if (!qEnvironmentVariableIsSet("GNOME_KEYRING_CONTROL") || !qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "no unlocked keyring in this environment";
    KeychainSecureStore store(QStringLiteral("stocura-test-%1").arg(QCoreApplication::applicationPid()));
    const QString key = QStringLiteral("auth_token");
    const QString token = QStringLiteral("eyJ.token-ü-မြန်မာ");

    runTask(store.remove(key));  // nothing stored: quiet
    EXPECT_EQ(runTask(store.read(key)), std::nullopt);
    runTask(store.write(key, token));
    EXPECT_EQ(runTask(store.read(key)), token);
    runTask(store.write(key, QString()));
    EXPECT_EQ(runTask(store.read(key)), QString());
    runTask(store.remove(key));
    EXPECT_EQ(runTask(store.read(key)), std::nullopt);
}

}  // namespace
}  // namespace stocura::plugins
