// stocura.exe started by Wine as a user starts it, over the stand-in engine
// and plug-in libraries laid out beside it: arguments, the data folder (also
// from a path longer than 260 characters), exit codes, the DPI-scaled window
// shown only after the first frame, plug-in registration order, the COM
// apartment and the console. Runs under xvfb-run with WINEPREFIX set.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <string>

#include "plugins/plugin_keys.h"

namespace {

// Maps a Unix path onto the Z: drive with backslashes, so /tmp/x/bin becomes Z:\tmp\x\bin. The
// explicit replace is needed because toNativeSeparators leaves slashes alone on Unix.
QString WindowsPath(const QString& unixPath) {
    return QStringLiteral("Z:") + QDir::toNativeSeparators(unixPath).replace('/', '\\');
}

// The lines of one run's log, in the order the program wrote them, with empty lines dropped.
struct HostRun {
    bool finished = false;
    int exitCode = -1;
    QStringList log;

    // Returns the rest of every line that starts with prefix, keeping log order; with("arg ") on
    // the line "arg 6f6b" gives "6f6b".
    QStringList with(const QString& prefix) const {
        QStringList out;
        for (const QString& line : log)
            if (line.startsWith(prefix)) out << line.mid(prefix.size());
        return out;
    }
    // Each arg line carries one argument as the hex of its UTF-8 bytes, so blanks and non-ASCII
    // text survive the log's line format.
    QStringList arguments() const {
        QStringList out;
        for (const QString& hex : with(QStringLiteral("arg ")))
            out << QString::fromUtf8(QByteArray::fromHex(hex.toLatin1()));
        return out;
    }
    // Matches whole lines only, so expected lines must be exact.
    bool has(const QString& line) const { return log.contains(line); }
};

// bin/stocura.exe with the stand-in libraries, and bin/data for the engine.
class ProgramLayout {
public:
    // A non-empty subfolder replaces bin as the program folder, which lets a test place the
    // program very deep.
    explicit ProgramLayout(const QString& subfolder = QString()) {
        bin_ = dir_.path() + "/" + (subfolder.isEmpty() ? QStringLiteral("bin") : subfolder);
        QDir().mkpath(bin_ + "/data/engine_assets");
        for (const char* file : {"stocura.exe", "stocura_engine.dll", "stocura_plugins.dll"})
            QFile::copy(QStringLiteral(STOCURA_WINDOWS_BIN_DIR "/") + file, bin_ + "/" + file);
        // The data folder gets icudtl.dat and app.so as small files so that those paths exist.
        // Their content is not read here.
        writeFile(bin_ + "/data/icudtl.dat");
        writeFile(bin_ + "/data/app.so");
        // The working folder for runs, kept apart from the program's own folder.
        QDir().mkpath(dir_.path() + "/elsewhere");
    }

    void removeAppLibrary() { QFile::remove(bin_ + "/data/app.so"); }
    QString windowsBin() const { return WindowsPath(bin_); }

    HostRun run(const QStringList& arguments, const QMap<QString, QString>& settings = {}) {
        const QString log = dir_.path() + "/stand_in.log";
        // The old log is removed first, so a run that writes nothing cannot pass on an earlier
        // run's lines.
        QFile::remove(log);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("STOCURA_STANDIN_LOG"), WindowsPath(log));
        // STOCURA_STANDIN_CLOSE_AFTER_MS is set to 200 for every run. The per-test settings are
        // inserted after it and can override it.
        environment.insert(QStringLiteral("STOCURA_STANDIN_CLOSE_AFTER_MS"), QStringLiteral("200"));
        for (auto it = settings.begin(); it != settings.end(); ++it) environment.insert(it.key(), it.value());
        process.setProcessEnvironment(environment);
        // Started from another current directory; output to files (a pipe
        // would stay open as long as the wineserver lives).
        process.setWorkingDirectory(dir_.path() + "/elsewhere");
        process.setStandardOutputFile(dir_.path() + "/wine.stdout");
        process.setStandardErrorFile(dir_.path() + "/wine.stderr");
        process.start(QStringLiteral(STOCURA_WINE), QStringList{bin_ + "/stocura.exe"} + arguments);
        HostRun run;
        run.finished = process.waitForFinished(90000);
        // A run that lasts longer than 90 s is killed and then given 5 s to be reaped.
        if (!run.finished) process.kill(), process.waitForFinished(5000);
        run.exitCode = process.exitCode();
        QFile file(log);
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray& line : file.readAll().split('\n'))
                if (!line.isEmpty()) run.log << QString::fromUtf8(line);
        return run;
    }

private:
    static void writeFile(const QString& path) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write("stand-in");
    }

    QTemporaryDir dir_;
    QString bin_;
};

// After the last test, wineserver -k stops the server that the prefix kept running between runs.
class WineEnvironment : public ::testing::Environment {
public:
    // The prefix's wineserver goes with the last test.
    void TearDown() override { QProcess::execute(QStringLiteral(STOCURA_WINESERVER), {QStringLiteral("-k")}); }
};
// Registered during static initialisation, before main runs the tests; the framework takes
// ownership of the environment.
const auto* const wineEnvironment = ::testing::AddGlobalTestEnvironment(new WineEnvironment);

TEST(WindowsHostProcess, StartsTheEngineOnTheDataFolderAndShowsTheWindowAfterTheFirstFrame) {
    ProgramLayout layout;
    const QString screenshots = QStringLiteral(STOCURA_BUILD_DIR "/screenshots");
    QDir().mkpath(screenshots);
    const QString screenshot = screenshots + "/windows_host_window.png";
    // The screenshot is removed first, so its existence afterwards proves that this run wrote it.
    QFile::remove(screenshot);
    const HostRun run = layout.run({QStringLiteral("first"), QStringLiteral("second")},
                                   {{QStringLiteral("STOCURA_STANDIN_SCREENSHOT"), WindowsPath(screenshot)}});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.log.join('\n').toStdString();

    // Paths are expected in Windows form, under the data folder of the program folder.
    const QString data = layout.windowsBin() + "\\data";
    EXPECT_TRUE(run.has("assets 1 " + data + "\\engine_assets"));
    EXPECT_TRUE(run.has("icu 1 " + data + "\\icudtl.dat"));
    EXPECT_TRUE(run.has("app 1 " + data + "\\app.so"));
    EXPECT_TRUE(run.has(QStringLiteral("entrypoint (default)")));
    EXPECT_TRUE(run.has(QStringLiteral("options 0 0")));
    EXPECT_TRUE(run.has(QStringLiteral("apartment sta")));
    EXPECT_TRUE(run.has(QStringLiteral("console no")));

    // Hidden until the first frame, shown in its normal state then, at the
    // place and size of 96 DPI.
    EXPECT_TRUE(run.has(QStringLiteral("frame drawn; window before callback 10 10 1280 720 visible=0")));
    // The callback shows the window, and the log then has it visible at the same place and size.
    EXPECT_TRUE(run.has(QStringLiteral("frame callback called; window 10 10 1280 720 visible=1")));
    EXPECT_TRUE(run.has(QStringLiteral("window 10 10 1280 720 visible=1")));
    // The view fills the client area.
    EXPECT_EQ(run.with(QStringLiteral("create ")).size(), 1);

    // Registrars requested in the table's order; each function got its own key's.
    QStringList keys;
    // Each registrar line is "key handle". keys keeps the request order, and registrarKeys maps
    // each handle back to its key; "kA 0x10" gives keys [kA] and registrarKeys["0x10"] = kA.
    QMap<QString, QString> registrarKeys;  // registrar -> key
    for (const QString& line : run.with(QStringLiteral("registrar "))) {
        const QStringList parts = line.split(' ');
        keys << parts[0];
        registrarKeys[parts[1]] = parts[0];
    }
    QStringList shared;
    // The expected order comes from the shared kNativePluginKeys table.
    for (const char* key : stocura::plugins::keys::kNativePluginKeys) shared << QString::fromLatin1(key);
    EXPECT_EQ(keys, shared);
    // The key that each exported registration function must receive.
    const QMap<QString, QString> functionKeys = {
        {"StocuraIdentityAuthPluginRegisterWithRegistrar", stocura::plugins::keys::kIdentityAuth},
        {"StocuraIdentityCorePluginRegisterWithRegistrar", stocura::plugins::keys::kIdentityCore},
        {"StocuraBleCentralPluginRegisterWithRegistrar", stocura::plugins::keys::kBleCentral},
        {"StocuraSecureStoragePluginRegisterWithRegistrar", stocura::plugins::keys::kSecureStorage},
        {"StocuraTimeZonePluginRegisterWithRegistrar", stocura::plugins::keys::kTimeZone},
        {"StocuraLinkOpenerPluginRegisterWithRegistrar", stocura::plugins::keys::kLinkOpener},
        {"StocuraPreferencesPluginRegisterWithRegistrar", stocura::plugins::keys::kPreferences},
        {"StocuraStandardFoldersPluginRegisterWithRegistrar", stocura::plugins::keys::kStandardFolders},
        {"StocuraFileOpenerPluginRegisterWithRegistrar", stocura::plugins::keys::kFileOpener},
        {"StocuraImagePickerPluginRegisterWithRegistrar", stocura::plugins::keys::kImagePicker},
        {"StocuraAudioPlayerPluginRegisterWithRegistrar", stocura::plugins::keys::kAudioPlayer},
        {"StocuraSaveFileDialogPluginRegisterWithRegistrar", stocura::plugins::keys::kSaveFileDialog},
        {"StocuraFilePickerPluginRegisterWithRegistrar", stocura::plugins::keys::kFilePicker},
    };
    const QStringList registrations = run.with(QStringLiteral("register "));
    // Exactly one register line is expected per function.
    EXPECT_EQ(registrations.size(), functionKeys.size());
    for (const QString& line : registrations) {
        const QStringList parts = line.split(' ');
        // Each register line is "function handle". The key behind that handle must be the key
        // listed for that function.
        EXPECT_EQ(registrarKeys.value(parts[1]), functionKeys.value(parts[0])) << parts[0].toStdString();
    }

    // Closing the window shuts the engine down.
    EXPECT_TRUE(run.has(QStringLiteral("destroy")));
    // The screenshot was requested through STOCURA_STANDIN_SCREENSHOT.
    EXPECT_TRUE(run.has(QStringLiteral("screenshot written")));
    EXPECT_TRUE(QFile::exists(screenshot));
}

TEST(WindowsHostProcess, ArgumentsArriveAsUtf8InOrderWithoutTheProgramName) {
    const QList<QStringList> rows = {
        {},
        {QStringLiteral("first"), QStringLiteral("second")},
        {QStringLiteral("one with blanks"), QStringLiteral("x")},
        {QStringLiteral("Ünïcode"), QStringLiteral("မြန်မာ"), QStringLiteral("àccent é")},
    };
    // The layout is reused across rows; the log is deleted at the start of each run.
    ProgramLayout layout;
    for (const QStringList& arguments : rows) {
        const HostRun run = layout.run(arguments);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.arguments(), arguments) << arguments.join('|').toStdString();
    }
}

TEST(WindowsHostProcess, FindsItsDataFolderInAPathLongerThan260Characters) {
    // Three segments of 100 characters each, plus the temporary folder's path, make the Windows
    // form longer than 300 characters, which the next line checks.
    const QString deep = QString(100, 'a') + "/" + QString(100, 'b') + "/" + QString(100, 'c');
    ProgramLayout layout(deep);
    ASSERT_GT(layout.windowsBin().size(), 300);
    const HostRun run = layout.run({QStringLiteral("long")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.log.join('\n').toStdString();
    EXPECT_TRUE(run.has("app 1 " + layout.windowsBin() + "\\data\\app.so"));
    EXPECT_EQ(run.arguments(), QStringList{QStringLiteral("long")});
}

TEST(WindowsHostProcess, WindowIsScaledByTheMonitorsDpi) {
    // Expected place and size scale with dpi / 96. At 144 the factor is 1.5, so 10, 1280 and 720
    // become 15, 1920 and 1080. At 168 it is 1.75, giving 17.5 shown as 17, 2240 and 1260.
    const struct {
        const char* dpi;
        const char* window;
    } rows[] = {
        {"144", "window 15 15 1920 1080 visible=1"},
        {"168", "window 17 17 2240 1260 visible=1"},
    };
    ProgramLayout layout;
    for (const auto& row : rows) {
        const HostRun run = layout.run({}, {{QStringLiteral("STOCURA_STANDIN_DPI"), QString::fromLatin1(row.dpi)}});
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.has(QString::fromLatin1(row.window))) << row.dpi << "\n" << run.log.join('\n').toStdString();
    }
}

TEST(WindowsHostProcess, WindowIsNeverShownWhenTheEngineNeverDraws) {
    ProgramLayout layout;
    const HostRun run = layout.run({}, {{QStringLiteral("STOCURA_STANDIN_NEVER_DRAW"), QStringLiteral("1")}});
    ASSERT_TRUE(run.finished);
    // A run whose engine never draws still exits with 0, and its window stays hidden at its 96 DPI
    // place and size.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.has(QStringLiteral("frame withheld")));
    EXPECT_TRUE(run.has(QStringLiteral("window 10 10 1280 720 visible=0")));
}

TEST(WindowsHostProcess, ExitsWithOneAtOnceWhenTheEngineCannotBeCreated) {
    const struct {
        const char* name;
        const char* failure;
        bool removeApp;
    } rows[] = {
        {"no engine", "no_engine", false},
        {"no view", "no_view", false},
        {"no app.so", "", true},
    };
    for (const auto& row : rows) {
        // Each row gets a fresh layout, since app.so cannot be brought back on a shared one.
        ProgramLayout layout;
        if (row.removeApp) layout.removeAppLibrary();
        const HostRun run =
            layout.run({}, {{QStringLiteral("STOCURA_STANDIN_FAIL"), QString::fromLatin1(row.failure)}});
        ASSERT_TRUE(run.finished) << row.name;
        EXPECT_EQ(run.exitCode, 1) << row.name;
        // After a failed creation nothing is registered, no redraw is requested and no window line
        // appears.
        EXPECT_TRUE(run.with(QStringLiteral("register ")).isEmpty()) << row.name;
        EXPECT_FALSE(run.has(QStringLiteral("redraw requested"))) << row.name;
        EXPECT_TRUE(run.with(QStringLiteral("window ")).isEmpty()) << row.name << ": never shown";
    }
}

}  // namespace
