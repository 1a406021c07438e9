// The real standard-folders and file-opener plug-ins; the opener asks this
// machine's desktop programs, over a desktop of the test's own.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "real/desktop_file_opener.h"
#include "real/system_standard_folders.h"
#include "support/isolated_desktop.h"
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

// Handing a path over is not opening it: only an application that takes the
// file's type counts, and anything else is reported, so the pages can fall
// back and say so.
TEST(DesktopFileOpener, OpensOnlyWhatAnApplicationTakes) {
    using testing::IsolatedDesktop;
    if (!IsolatedDesktop::hasOpenerProgram()) GTEST_SKIP() << "no desktop opener program (xdg-open, gio) here";
    const QString workbookType = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    struct Case {
        const char* name;
        const char* file;  // none: the folder itself
        QString registeredType;
        bool opened;
    };
    const Case cases[] = {
        {"workbook, an application for CSV files only", "scan_export_42.xlsx", QStringLiteral("text/csv"), false},
        {"folder, no file manager", nullptr, QString(), false},
        {"workbook, an application for workbooks", "scan_export_42.xlsx", workbookType, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IsolatedDesktop desktop;
        if (!c.registeredType.isEmpty()) desktop.registerMarkerApplication(c.registeredType);
        QTemporaryDir dir;
        QString path = dir.path();
        if (c.file) {
            path = dir.filePath(QString::fromLatin1(c.file));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("PK\x03\x04 workbook");
        }
        DesktopFileOpener opener;
        EXPECT_EQ(testing::runTask(opener.open(path)), c.opened);
        if (c.opened) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return desktop.markerText() == path; }, 10000))
                << desktop.markerText().toStdString();
        } else {
            EXPECT_FALSE(QFile::exists(desktop.marker()));
        }
    }
}

}  // namespace
}  // namespace stocura::plugins
