// The stand-in program as the run command starts it: a process with its own
// data folder, whose written pin and CA let the real client sign in the demo
// account; its data and certificates kept across runs; a clear failure when
// the port is taken.
#include "standin/standin_test_support.h"
#include "support/test_paths.h"

#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace stocura;
using namespace stocura::testing;

namespace {

int freeLoopbackPort() {
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    return probe.serverPort();
}

class StandinProgram : public ::testing::Test {
protected:
    ~StandinProgram() override {
        for (auto* process : processes_) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
            delete process;
        }
        AuthInterceptor::resetForTesting();
    }

    QProcess* start(const QStringList& arguments) {
        auto* process = new QProcess;
        processes_.push_back(process);
        // Merging the channels lets waitForOutput and readAll see failure text such as "already in
        // use" whichever stream it is written to.
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(paths::standinProgram(), arguments);
        EXPECT_TRUE(process->waitForStarted(10000));
        return process;
    }

    // Output until the text appears (or the process ends).
    static QByteArray waitForOutput(QProcess* process, const QByteArray& text) {
        QByteArray output;
        (void)QTest::qWaitFor(
            [&] {
                // Output is accumulated across polls because readAll drains the buffer, so text
                // split over two reads is still found.
                output += process->readAll();
                return output.contains(text) || process->state() == QProcess::NotRunning;
            },
            20000);
        // A last read catches anything that arrived after the final poll, for example just before
        // the process ended.
        return output + process->readAll();
    }

    QString pin() {
        // This run writes into the same data folder, so it creates the certificates that later
        // service runs reuse. Its trimmed output is the pin alone.
        QProcess* process = start({QStringLiteral("--data-dir"), dir.path(), QStringLiteral("--print-pin")});
        EXPECT_TRUE(process->waitForFinished(20000));
        return QString::fromLatin1(process->readAll()).trimmed();
    }

    void pointClientAt(int port, const QString& pinned) {
        QFile ca(dir.filePath(QStringLiteral("certificates/ca.pem")));
        ASSERT_TRUE(ca.open(QIODevice::ReadOnly));
        auto settings =
            HttpClientSettings::fromDeployment(QStringLiteral("localhost:%1").arg(port), pinned, ca.readAll());
        settings.connectTimeout = std::chrono::seconds(10);
        // Overrides the container's client settings, so this must run before apiServiceProvider is
        // read, or the API would be built against the default deployment.
        env.container().overrideWithValue(httpClientSettingsProvider, std::make_shared<HttpClientSettings>(settings));
    }

    QTemporaryDir dir;
    AppTestEnvironment env;

private:
    std::vector<QProcess*> processes_;
};

TEST_F(StandinProgram, ItsPinAndCaLetTheRealClientSignInTheDemoAccount) {
    const QString pinned = pin();
    // Only the pin's length is checked here; its value is compared across runs further down.
    ASSERT_EQ(pinned.size(), 64);
    // The CA's private key must not remain on disk, and the leaf key must have no group or other
    // read permission.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("certificates/ca.key"))));
    EXPECT_EQ(QFile(dir.filePath(QStringLiteral("certificates/leaf.key"))).permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());

    const int port = freeLoopbackPort();
    QProcess* service =
        start({QStringLiteral("--data-dir"), dir.path(), QStringLiteral("--port"), QString::number(port)});
    // Waits for the banner before signing in. The check below also requires the chosen port in the
    // banner.
    const QByteArray banner = waitForOutput(service, "Listening");
    ASSERT_TRUE(banner.contains("Listening on https://localhost:" + QByteArray::number(port))) << banner.toStdString();
    pointClientAt(port, pinned);

    auto& api = *env.container().read(apiServiceProvider);
    const auto reply = runTask(
        api.login<JsonObject>(JsonBodyOf{{{"email", standin::kDemoEmail}, {"password", standin::kDemoPassword}}}));
    ASSERT_TRUE(reply.data);
    // The token goes into the fake secure store, where the client picks it up for later calls such
    // as getProfile.
    env.secureStore->values.insert(TokenStorageService::kTokenKey,
                                   QString::fromStdString(reply.data->value.at("access_token").get<std::string>()));
    EXPECT_EQ(runTask(api.getProfile<JsonObject>()).data->value.at("name"), standin::kDemoName);

    // A sign-up's code is printed.
    runTask(api.registerUser(JsonBodyOf{{{"name", "New"},
                                         {"email", "new@example.com"},
                                         {"password", "new-pass-1"},
                                         {"password_confirmation", "new-pass-1"}}}));
    EXPECT_TRUE(waitForOutput(service, "new@example.com").contains("Verification code for new@example.com: "));

    // A second service on the same port fails clearly.
    QProcess* second =
        start({QStringLiteral("--data-dir"), dir.path(), QStringLiteral("--port"), QString::number(port)});
    // A second instance on the same folder and port must exit by itself with a non-zero code and
    // say why.
    ASSERT_TRUE(second->waitForFinished(20000));
    EXPECT_NE(second->exitCode(), 0);
    EXPECT_TRUE(second->readAll().contains("already in use"));

    // terminate asks the process to stop instead of killing it, so the checks below require a
    // normal shutdown with exit code 0.
    service->terminate();
    ASSERT_TRUE(service->waitForFinished(20000));
    EXPECT_EQ(service->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(service->exitCode(), 0);

    // The next run reuses the certificates (the pin holds) and the database
    // (the token still works); --fresh starts the data afresh.
    EXPECT_EQ(pin(), pinned);
    // The port is free again because the first service has exited. The token from the first run is
    // still in the secure store, so the profile call passing shows that the database was kept.
    QProcess* again =
        start({QStringLiteral("--data-dir"), dir.path(), QStringLiteral("--port"), QString::number(port)});
    ASSERT_TRUE(waitForOutput(again, "Listening").contains("Listening"));
    EXPECT_EQ(runTask(api.getProfile<JsonObject>()).data->value.at("email"), standin::kDemoEmail);
    again->terminate();
    ASSERT_TRUE(again->waitForFinished(20000));

    QProcess* fresh = start({QStringLiteral("--data-dir"), dir.path(), QStringLiteral("--port"), QString::number(port),
                             QStringLiteral("--fresh")});
    ASSERT_TRUE(waitForOutput(fresh, "Listening").contains("Listening"));
    // After --fresh the old token must be rejected with a 401. If the call succeeds instead, the
    // test records a failure rather than throwing.
    try {
        runTask(api.getProfile<JsonObject>());
        ADD_FAILURE() << "the old token still works after --fresh";
    } catch (const HttpFailure& failure) {
        EXPECT_EQ(failure.response()->statusCode, 401);
    }
    fresh->terminate();
    ASSERT_TRUE(fresh->waitForFinished(20000));
}

}  // namespace
