// Writing an export: which folder it lands in, and that a failing write
// never leaves a broken file behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <csignal>

#include "core/error/app_exception.h"
#include "features/audit/provider/results/result_export.h"
#include "support/app_test_environment.h"
#include "support/qt_printers.h"
#include "support/run_task.h"

using namespace stocura;
using namespace stocura::results;
using namespace stocura::testing;

namespace {

// A missing or unreadable file gives an empty array, so checks against non-empty content still
// fail for it.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Puts a plain file where a folder should be, so nothing can be created there.
void blockFolder(const QString& path) {
    // The parent is created first so that the file itself can be created. A file then sitting at
    // the folder's path makes creating that folder fail.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // ASSERT here only leaves this helper; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a folder");
}

// Caps the size of files this process writes while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // SIGXFSZ is ignored before the limit drops, so writing past the limit makes the write
        // call fail instead of ending the process.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        // Only the soft limit is lowered and the hard limit stays as it was, which lets the
        // destructor raise the soft limit back.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit is restored first, then the handler: the reverse of the order the constructor
        // used.
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

// Folders that may report the same path twice.
class SameFolders : public FakeStandardFolders {
public:
    // Reports the documents path as the support folder too, so the candidate list holds that path
    // twice.
    QCoro::Task<QString> applicationSupport() override { co_return path("documents"); }
};

TEST(ExportFileName, ScanIdThenMillisecondsSinceTheEpoch) {
    EXPECT_EQ(exportFileName(42, 1700000000123), "scan_export_42_1700000000123.xlsx");
}

// Candidates are tried in the order downloads, documents, support, tmp, and a blocked folder or
// missing downloads moves on to the next. When every candidate fails, the AppException carries the
// last error, which comes from tmp.
TEST(ExportFolders, CandidateTable) {
    struct Case {
        const char* name;
        bool hasDownloads;
        std::vector<const char*> blocked;
        const char* expectedFolder;  // none: every candidate fails
    };
    const Case cases[] = {
        {"downloads first", true, {}, "downloads"},
        {"no downloads: documents", false, {}, "documents"},
        {"unwritable downloads skipped", true, {"downloads"}, "documents"},
        {"only temporary left", true, {"downloads", "documents", "support"}, "tmp"},
        {"all failing", true, {"downloads", "documents", "support", "tmp"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh environment, so folders blocked by one case do not affect the
        // next.
        AppTestEnvironment env;
        env.folders->hasDownloads = c.hasDownloads;
        for (const char* b : c.blocked) blockFolder(env.folders->path(b));
        const auto folders = env.folders;
        if (c.expectedFolder) {
            const QString path = runTask(writeExportToWritableDirectory("xlsx", "f.xlsx", folders));
            EXPECT_EQ(path, env.folders->path(c.expectedFolder) + "/f.xlsx");
            EXPECT_EQ(readAll(path), "xlsx");
        } else {
            try {
                runTask(writeExportToWritableDirectory("xlsx", "f.xlsx", folders));
                ADD_FAILURE() << "no failure";
            } catch (const AppException& e) {
                EXPECT_TRUE(
                    e.message().startsWith("No writable folder available for export. Last error: "
                                           "FileSystemException: "))
                    << e.message().toStdString();
                EXPECT_TRUE(e.message().contains(env.folders->path("tmp"))) << e.message().toStdString();
            }
        }
    }
}

// With downloads and documents blocked, the doubled documents entry still leaves the write landing
// in tmp.
TEST(ExportFolders, TheSamePathOfferedTwiceIsTriedOnce) {
    AppTestEnvironment env;
    auto folders = std::make_shared<SameFolders>();
    blockFolder(folders->path("downloads"));
    blockFolder(folders->path("documents"));
    const auto candidates = runTask(exportCandidateFolders(folders));
    EXPECT_EQ(candidates.count(folders->path("documents")), 2);
    EXPECT_EQ(runTask(writeExportToWritableDirectory("x", "f.xlsx", folders)), folders->path("tmp") + "/f.xlsx");
}

// The folder lookup error propagates as it is, not as AppException, and stops the save before the
// downloads folder is made.
TEST(ExportFolders, AFailedLookupFailsTheWholeSaveBeforeAnythingIsWritten) {
    AppTestEnvironment env;
    env.folders->fail = true;
    EXPECT_THROW(runTask(writeExportToWritableDirectory("x", "f.xlsx", env.folders)), plugins::StandardFolderError);
    EXPECT_FALSE(QDir(env.folders->path("downloads")).exists());
}

TEST(ExportWrite, AFailingWriteLeavesTheExistingFileWholeAndNoTemporaryFile) {
    QTemporaryDir dir;
    const QString target = dir.filePath("scan_export_1_5.xlsx");
    writeFileWhole(target, "first good file");
    // The same name again (two presses in one millisecond), and the write
    // fails half-way: the process may write no more than 8 bytes per file
    // (a limit that holds for every user, root too).
    {
        // The limit lives only for this block, so the reads and writes after it run uncapped.
        FileSizeLimit limit(8);
        // 4096 bytes against an 8-byte cap, so the write fails part way.
        EXPECT_THROW(writeFileWhole(target, QByteArray(4096, 'x')), FileWriteError);
    }
    // The earlier content is intact and the folder holds only the target, so no half-written
    // temporary file stays behind.
    EXPECT_EQ(readAll(target), "first good file");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"scan_export_1_5.xlsx"});

    // After the failure, a normal write still replaces the file.
    writeFileWhole(target, "replaced");
    EXPECT_EQ(readAll(target), "replaced");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"scan_export_1_5.xlsx"});
}

}  // namespace
