// The identity client's options file and the start-up step that uses it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/app/app_main.h"
#include "core/service/identity_options_file.h"
#include "plugins/identity.h"
#include "support/app_test_environment.h"
#include "support/log_capture.h"
#include "support/qt_printers.h"
#include "support/run_task.h"

namespace stocura {
namespace {

using testing::AppTestEnvironment;
using testing::LogCapture;
using testing::runTask;

// Invalid variants are made by text replacement on this sample, so its exact spacing and key order
// matter to the tests below.
const QByteArray kValid = R"({
  "api_key": "AIza-test",
  "app_id": "1:42:web:abc",
  "messaging_sender_id": "42",
  "project_id": "stocura-test",
  "auth_domain": "stocura-test.example",
  "storage_bucket": "stocura-test.bucket"
})";

TEST(IdentityOptionsFile, ValidFileGivesTheSixOptions) {
    const auto o = IdentityOptionsFile::parse(kValid);
    EXPECT_EQ(o.apiKey, QStringLiteral("AIza-test"));
    EXPECT_EQ(o.appId, QStringLiteral("1:42:web:abc"));
    EXPECT_EQ(o.messagingSenderId, QStringLiteral("42"));
    EXPECT_EQ(o.projectId, QStringLiteral("stocura-test"));
    EXPECT_EQ(o.authDomain, QStringLiteral("stocura-test.example"));
    EXPECT_EQ(o.storageBucket, QStringLiteral("stocura-test.bucket"));
}

TEST(IdentityOptionsFile, InvalidContentsAreRejected) {
    struct Case {
        const char* name;
        QByteArray json;
    };
    QByteArray missingKey = kValid;
    // storage_bucket is the last pair, so it is first renamed and then removed with its leading
    // comma and newline, leaving valid JSON with one required key missing.
    missingKey.replace("\"storage_bucket\": \"stocura-test.bucket\"", "\"unused\": 1")
        .replace(",\n  \"unused\": 1", "");
    QByteArray unknownKey = kValid;
    unknownKey.replace("\"api_key\"", "\"colour\": \"red\",\n  \"api_key\"");
    QByteArray emptyValue = kValid;
    // The quoted "42" occurs only as the messaging_sender_id value, since the app id holds 42
    // without quotes around it.
    emptyValue.replace("\"42\"", "\"\"");
    QByteArray wrongType = kValid;
    wrongType.replace("\"42\"", "42");
    QByteArray nullValue = kValid;
    nullValue.replace("\"42\"", "null");
    // Text after the closing brace must make the whole file invalid rather than be ignored.
    QByteArray trailingSchema = kValid + "\ntable Other { x: int; } root_type Other;";
    QByteArray deep = kValid;
    // A hundred thousand nested arrays must still end in IdentityOptionsError and not in any other
    // outcome.
    deep.replace("\"api_key\"", "\"deep\": " + QByteArray(100000, '[') + QByteArray(100000, ']') + ",\n  \"api_key\"");
    const Case cases[] = {
        {"empty file", ""},
        {"malformed", "{ \"api_key\": "},
        {"not an object", "[1, 2]"},
        {"missing key", missingKey},
        {"unknown key", unknownKey},
        {"empty value", emptyValue},
        {"number instead of text", wrongType},
        {"null value", nullValue},
        {"schema text after the object", trailingSchema},
        {"nested 100,000 levels deep", deep},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(IdentityOptionsFile::parse(c.json), IdentityOptionsError) << c.json.toStdString();
    }
}

TEST(IdentityOptionsFile, MissingFileIsAnError) {
    QTemporaryDir dir;
    // A missing file gives the same error type as invalid contents.
    EXPECT_THROW(IdentityOptionsFile::load(dir.filePath(QStringLiteral("nope.json"))), IdentityOptionsError);
}

// Each test writes the options file under its fixed name into dataDir and runs the identity
// start-up step against it.
class IdentityStartUpTest : public ::testing::Test {
protected:
    void write(const QByteArray& contents) {
        QFile f(QDir(dataDir.path()).filePath(QString::fromLatin1(IdentityOptionsFile::kFileName)));
        // An ASSERT in a helper only returns from the helper; the QFile closes when it leaves
        // scope, so the contents are on disk before initialize reads them.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    bool initialize() { return runTask(initializeIdentityClient(dataDir.path(), env.container())); }
    bool started() { return env.plugins().get<plugins::IdentityCore>()->hasDefaultApp(); }

    AppTestEnvironment env;
    QTemporaryDir dataDir;
};

TEST_F(IdentityStartUpTest, ValidFileStartsTheClient) {
    write(kValid);
    EXPECT_TRUE(initialize());
    EXPECT_TRUE(started());
    // The default app carries the project id read from the file.
    EXPECT_EQ(env.plugins().get<plugins::IdentityCore>()->defaultApp().projectId, QStringLiteral("stocura-test"));
}

// Each failure must make the step return false without throwing, leave no default app and log the
// skip message.
TEST_F(IdentityStartUpTest, EveryFailureIsLoggedAndToleratedStartUpGoesOn) {
    struct Case {
        const char* name;
        std::optional<QByteArray> file;  // none: no file at all
    };
    QByteArray emptyValue = kValid;
    emptyValue.replace("\"42\"", "\"\"");
    const Case cases[] = {
        {"missing file", std::nullopt},
        {"malformed file", QByteArray("{ not json")},
        {"empty value", emptyValue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // dataDir is shared by all cases, so the file from the previous case is removed first; the
        // missing-file case then writes nothing.
        QFile::remove(QDir(dataDir.path()).filePath(QString::fromLatin1(IdentityOptionsFile::kFileName)));
        if (c.file) write(*c.file);
        LogCapture log;
        // ok starts as true, so a false value can only come from initialize.
        bool ok = true;
        EXPECT_NO_THROW(ok = initialize());
        EXPECT_FALSE(ok);
        EXPECT_FALSE(started());
        EXPECT_TRUE(log.contains(QStringLiteral("Firebase initialization skipped: ")))
            << log.lines().join('\n').toStdString();
    }
}

TEST_F(IdentityStartUpTest, MissingIdentityServiceIsToleratedToo) {
    write(kValid);
    // Setting the plugin to nullptr removes the identity service while a valid file is present.
    env.plugins().set(plugins::IdentityCore::kPluginKey, nullptr);
    LogCapture log;
    EXPECT_FALSE(initialize());
    EXPECT_TRUE(log.contains(QStringLiteral("Firebase initialization skipped: ")));
}

}  // namespace
}  // namespace stocura
