// The host program started as a process: data folder lookup, entry-point
// arguments, exit codes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/qt_printers.h"

namespace {

struct HostRun {
    int exitCode = -1;
    bool finished = false;
    QStringList arguments;  // decoded from the probe's hex lines
    QString dataPath;
    QString windowLine;
};

// Lays out a private copy of the program: bin/stocura, its engine library,
// and bin/data/app.so (the probe) unless withoutApp.
class HostLayout {
public:
    // Copies the program with its original permission bits so the copy stays executable. It places
    // the engine library next to it and, unless withApp is false, the probe as data/app.so.
    explicit HostLayout(bool withApp = true) {
        bin_ = dir_.filePath(QStringLiteral("bin"));
        QDir().mkpath(bin_ + "/data");
        QFile::copy(QStringLiteral(STOCURA_HOST_BINARY), bin_ + "/stocura");
        QFile::setPermissions(bin_ + "/stocura", QFile::permissions(QStringLiteral(STOCURA_HOST_BINARY)));
        const QString engine = QStringLiteral(STOCURA_ENGINE_LIBRARY);
        QFile::copy(engine, bin_ + "/" + QFileInfo(engine).fileName());
        if (withApp) QFile::copy(QStringLiteral(STOCURA_PROBE_APP), bin_ + "/data/app.so");
    }

    HostRun run(const QStringList& args) {
        HostRun result;
        const QString out = dir_.filePath(QStringLiteral("probe.txt"));
        QProcess process;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("STOCURA_PROBE_OUT"), out);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        // Another current directory than the program's own.
        process.setWorkingDirectory(QDir::tempPath());
        process.start(bin_ + "/stocura", args);
        // Waits up to 60 s. A run that does not finish is killed and reported with finished false.
        result.finished = process.waitForFinished(60000);
        if (!result.finished) process.kill();
        result.exitCode = process.exitCode();

        QFile file(out);
        if (file.open(QIODevice::ReadOnly)) {
            bool inArgs = false;
            // The probe writes args, one hex line per argument, then data, and later appends a
            // window line. Plugin lines are ignored here. Only the data line ends the argument
            // block, so an empty argument line inside it is still counted.
            for (const QByteArray& line : file.readAll().split('\n')) {
                if (line == "args") {
                    inArgs = true;
                } else if (line.startsWith("data ")) {
                    inArgs = false;
                    result.dataPath = QString::fromUtf8(line.mid(5));
                } else if (line.startsWith("window ")) {
                    result.windowLine = QString::fromUtf8(line.mid(7));
                } else if (inArgs) {
                    result.arguments << QString::fromUtf8(QByteArray::fromHex(line));
                }
            }
        }
        return result;
    }

    // Absolute form, for comparison with the path the program reports.
    QString dataFolder() const { return QDir(bin_ + "/data").absolutePath(); }

private:
    QTemporaryDir dir_;
    QString bin_;
};

TEST(HostProcess, ArgumentsReachTheEntryPointInOrderWithoutTheProgramName) {
    const std::vector<QStringList> cases = {
        {},
        {QStringLiteral("first"), QStringLiteral("second")},
        {QStringLiteral("one with blanks")},
        {QStringLiteral("Ünïcode မြန်မာ")},
    };
    // One layout serves every case. Each run rewrites probe.txt from the start, since the probe
    // opens it for writing without appending.
    HostLayout layout;
    for (const auto& args : cases) {
        const HostRun run = layout.run(args);
        ASSERT_TRUE(run.finished) << args.join(',').toStdString();
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.arguments, args);
    }
}

TEST(HostProcess, FindsTheDataFolderBesideTheExecutableAndOpensTheWindow) {
    HostLayout layout;
    const HostRun run = layout.run({});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    // The data folder is found beside the executable even though the working folder is the system
    // temp folder.
    EXPECT_EQ(QDir(run.dataPath).absolutePath(), layout.dataFolder());
    // Title, origin and size at 96 DPI (the offscreen screen's density).
    EXPECT_EQ(run.windowLine, QStringLiteral("Stocura 10 10 1280 720"));
}

TEST(HostProcess, ExitsWithOneWhenTheDataFolderHasNoApplicationLibrary) {
    HostLayout layout(/*withApp=*/false);
    const HostRun run = layout.run({});
    ASSERT_TRUE(run.finished);
    // Without data/app.so the program exits with 1.
    EXPECT_EQ(run.exitCode, 1);
}

}  // namespace
