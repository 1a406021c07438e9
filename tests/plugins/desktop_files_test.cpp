// The real standard-folders and file-opener plug-ins, as far as a test may
// go without starting other programs.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "real/desktop_file_opener.h"
#include "real/system_standard_folders.h"
#include "support/run_task.h"

namespace stocura::plugins {
namespace {

TEST(SystemStandardFolders, NamesTheApplicationsFolders) {
    SystemStandardFolders folders;
    EXPECT_FALSE(testing::runTask(folders.temporary()).isEmpty());
    EXPECT_FALSE(testing::runTask(folders.documents()).isEmpty());
    const QString support = testing::runTask(folders.applicationSupport());
    EXPECT_FALSE(support.isEmpty());
    EXPECT_NE(support, testing::runTask(folders.temporary()));
    const std::optional<QString> downloads = testing::runTask(folders.downloads());
    if (downloads) {
        EXPECT_FALSE(downloads->isEmpty());
    }
}

TEST(DesktopFileOpener, NothingAtThePathIsNotOpened) {
    DesktopFileOpener opener;
    QTemporaryDir dir;
    EXPECT_FALSE(testing::runTask(opener.open(dir.filePath(QStringLiteral("missing.xlsx")))));
    EXPECT_FALSE(testing::runTask(opener.open(QString())));
}

}  // namespace
}  // namespace stocura::plugins
