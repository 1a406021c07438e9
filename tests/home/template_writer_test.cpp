// Writing the import template: the first folder that takes it wins, failing
// folders fall back, and a failed write leaves an earlier file whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/error/app_exception.h"
#include "features/home/provider/template_writer.h"
#include "support/qt_printers.h"

namespace stocura::home {
namespace {

// Each test gets its own temporary folder holding a regular file named blocker; any path below it
// can never become a folder, which is how the unusable candidates are made.
class TemplateWriter : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // A regular file: no folder can be made below it.
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        blocker.close();
    }
    QString path(const QString& relative) const { return dir.filePath(relative); }
    QString unusable() const { return path(QStringLiteral("blocker/documents")); }
    static QByteArray read(const QString& file) {
        QFile f(file);
        // A missing or unopenable file reads as a marker text, so it can never match the expected
        // bytes by accident the way an empty result could.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }

    QTemporaryDir dir;
    const QByteArray bytes = "RFID code,Stock code\nE2801,STK-1\n";
};

TEST_F(TemplateWriter, FirstUsableFolderIsCreatedAndTakesTheFile) {
    const QString support = path(QStringLiteral("app/support/nested"));
    // The first candidate fails because it lies under blocker. The second does not exist yet and
    // must be made with all its parents. tmp comes after it in the list.
    const QString written = writeTemplateToWritableDirectory(bytes, {unusable(), support, path("tmp")});
    EXPECT_EQ(written, support + QStringLiteral("/Stocura_Template.csv"));
    EXPECT_EQ(read(written), bytes);
    // Once a folder takes the file, later candidates are left untouched.
    EXPECT_FALSE(QFile::exists(path("tmp/Stocura_Template.csv")));
}

TEST_F(TemplateWriter, EarlierFileIsReplaced) {
    const QString folder = path(QStringLiteral("downloads"));
    QDir().mkpath(folder);
    QFile old(folder + QStringLiteral("/Stocura_Template.csv"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old content is longer than bytes, so a write that kept the old length would leave a tail
    // behind and the comparison would fail.
    old.write("an older and much longer template that must not survive in part");
    old.close();
    EXPECT_EQ(read(writeTemplateToWritableDirectory(bytes, {folder})), bytes);
}

TEST_F(TemplateWriter, EveryFolderFailingGivesOneErrorWithTheLastFoldersError) {
    const QString second = path(QStringLiteral("blocker/support"));
    try {
        // All three candidates fail, and the expected message names only the last one, second.
        writeTemplateToWritableDirectory(bytes, {unusable(), unusable(), second});
        FAIL() << "no folder should take the file";
    } catch (const AppException& e) {
        EXPECT_EQ(e.toString(), QStringLiteral("Exception: No writable folder available for template download. "
                                               "Last error: Cannot create folder '%1'")
                                    .arg(second));
    }
}

TEST_F(TemplateWriter, NoCandidateAtAllHasNoLastError) {
    try {
        writeTemplateToWritableDirectory(bytes, {});
        FAIL();
    } catch (const AppException& e) {
        // With an empty candidate list there is no last error, so the message ends after its first
        // sentence.
        EXPECT_EQ(e.message(), QStringLiteral("No writable folder available for template download."));
    }
}

TEST_F(TemplateWriter, ReadOnlyFolderLeavesTheEarlierFileWhole) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    const QString folder = path(QStringLiteral("locked"));
    QDir().mkpath(folder);
    QFile old(folder + QStringLiteral("/Stocura_Template.csv"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier");
    old.close();
    // The owner may read and enter the folder but may not create or replace entries in it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_THROW(writeTemplateToWritableDirectory(bytes, {folder}), AppException);
    // Write permission is restored before reading, so the temporary folder can also be removed
    // afterwards.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(read(folder + QStringLiteral("/Stocura_Template.csv")), QByteArray("earlier"));
}

}  // namespace
}  // namespace stocura::home
