// Saving and "Save as" from the results page, with the folder, dialog and
// opener doubles.
#include "results_page_fixture.h"
#include "scripted_scan_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

#include "core/utils/wall_clock.h"
#include "features/audit/ui/pages/results/match_item_page.h"
#include "features/audit/ui/widgets/results/stock_card_list.h"
#include "real/desktop_file_opener.h"
#include "support/isolated_desktop.h"

using namespace stocura;
using namespace stocura::results;
using namespace stocura::testing;

namespace {

// Opens scan 42's results page in SetUp, with widget ports installed and a fixed clock. Export
// requests are answered by exportReply, which a test may replace before tapping.
class ResultExportPageTest : public ResultsPageTest {
protected:
    void SetUp() override {
        ResultsPageTest::SetUp();
        installWidgetPorts();
        // A fixed wall clock makes the saved file name predictable, while env.clock() drives the
        // timing of toasts and notifications.
        env.container().overrideWithValue<WallClock>(wallClockProvider,
                                                     std::make_shared<FixedWallClock>(1700000000123));
        service.setHandler([this](const RecordedRequest& r) {
            // Paths ending in /export get exportReply as it stands at request time, so
            // replacements made after SetUp still apply.
            if (r.path.endsWith("/export")) return exportReply;
            return script.replyFor(r);
        });
        navigator->pushNamed(QStringLiteral("/match-items"), MatchItemsArgs::forScan(42, AuditScanArgs(12)));
        script.details = replies::details(42, 1, 1, {replies::item(1, "A-1")});
        ASSERT_TRUE(waitUntil([this] { return page() && page()->shown() == MatchItemPage::Shown::main; }));
    }
    MatchItemPage* page() const { return qobject_cast<MatchItemPage*>(navigator->currentPage()); }
    // Text of every visible overlay label outside the navigator, i.e. toasts and notifications but
    // not the page's own labels.
    QStringList toasts() const {
        QStringList out;
        for (QLabel* l : overlay->findChildren<QLabel*>())
            if (l->isVisible() && !navigator->isAncestorOf(l)) out << l->text();
        return out;
    }
    // The default save path: the downloads folder, then the scan id and the fixed clock's
    // milliseconds in the name.
    QString savedPath() const { return env.folders->path("downloads") + "/scan_export_42_1700000000123.xlsx"; }

    ScanScript script;
    ScriptedReply exportReply = TestService::bytes(200, "PK-xlsx", "application/octet-stream");
};

TEST_F(ResultExportPageTest, SaveShowsTheNotificationForFiveSecondsAndItsTapOpensTheFile) {
    click("SaveExportButton");
    ASSERT_TRUE(waitUntil([this] { return overlay->notification() != nullptr; }));
    // No loading indicator remains once the saved notification shows.
    EXPECT_EQ(overlay->loadingCount(), 0);
    QFile file(savedPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "PK-xlsx");
    screenshot("export_saved_notification");

    // The notification lasts five seconds: still there at 4.9 s, gone at 5.1 s.
    env.clock().advance(Millis(4900));
    drain();
    EXPECT_NE(overlay->notification(), nullptr);
    env.clock().advance(Millis(200));
    drain();
    EXPECT_EQ(overlay->notification(), nullptr);

    // Again, and tapped; the page is gone by then: the tap needs only the path.
    click("SaveExportButton");
    ASSERT_TRUE(waitUntil([this] { return overlay->notification() != nullptr; })) << toasts().join("|").toStdString();
    // The page is popped before the tap, so opening must rely only on the path the notification
    // holds.
    navigator->pop();
    drain();
    // With the file refused, the opener is asked next for the file's folder, so two openings are
    // recorded. The notification closes after the tap.
    env.fileOpener->refused.insert(savedPath());
    click(overlay->notification()->findChild<QWidget*>("ExportSavedNotification"));
    ASSERT_TRUE(waitUntil([this] { return env.fileOpener->opened.size() == 2; }));
    EXPECT_EQ(env.fileOpener->opened, (QStringList{savedPath(), QFileInfo(savedPath()).absolutePath()}));
    EXPECT_EQ(overlay->notification(), nullptr);
}

TEST_F(ResultExportPageTest, OpeningFailsBothWays) {
    click("SaveExportButton");
    ASSERT_TRUE(waitUntil([this] { return overlay->notification() != nullptr; }));
    // The opener double now fails every opening, which must lead to the toast.
    env.fileOpener->fail = true;
    click(overlay->notification()->findChild<QWidget*>("ExportSavedNotification"));
    ASSERT_TRUE(waitUntil([this] { return toasts().contains("Could not open saved export"); }));
}

// The real opener on a desktop where nothing takes a workbook or a folder.
TEST_F(ResultExportPageTest, TheRealOpenerFindingNoApplicationLeadsToTheToast) {
    // The real opener replaces the double only for this test. The same toast as with the failing
    // double is expected.
    if (!IsolatedDesktop::hasOpenerProgram()) GTEST_SKIP() << "no desktop opener program (xdg-open, gio) here";
    const IsolatedDesktop desktop;
    env.plugins().set<plugins::FileOpener>(std::make_shared<plugins::DesktopFileOpener>());
    click("SaveExportButton");
    ASSERT_TRUE(waitUntil([this] { return overlay->notification() != nullptr; }));
    click(overlay->notification()->findChild<QWidget*>("ExportSavedNotification"));
    ASSERT_TRUE(waitUntil([this] { return toasts().contains("Could not open saved export"); }))
        << toasts().join("|").toStdString();
}

TEST_F(ResultExportPageTest, FailuresTable) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        bool noFolder;
        QString toast;
    };
    // Plain save failures share the "Failed to save export: " prefix. Each case leaves no file, no
    // loading and no notification.
    const Case cases[] = {
        {"empty body", TestService::bytes(200, "", "application/octet-stream"), false,
         "Failed to save export: Exception: No data received"},
        // A byte request's failure text is the transport's, not the body's message.
        {"server failure", TestService::json(500, R"({"message": "Server exploded"})"), false,
         "Failed to save export: Exception: The server answered with status 500."},
        {"folder lookup fails", TestService::bytes(200, "PK", "application/octet-stream"), true,
         "Failed to save export: folder lookup failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exportReply = c.reply;
        env.folders->fail = c.noFolder;
        click("SaveExportButton");
        ASSERT_TRUE(waitUntil([&] { return toasts().size() > 0; }));
        EXPECT_TRUE(toasts().contains(c.toast)) << toasts().join("|").toStdString();
        EXPECT_EQ(overlay->loadingCount(), 0);
        EXPECT_EQ(overlay->notification(), nullptr);
        EXPECT_FALSE(QFileInfo::exists(savedPath()));
        // Moves the clock on so this case's toast is gone before the next case waits for any
        // toast.
        env.clock().advance(Millis(3000));
        drain();
    }
}

TEST_F(ResultExportPageTest, LeavingDuringASaveStillWritesTheFileWithoutANotification) {
    auto gate = std::make_shared<ReplyGate>();
    // Holds the export reply until release, so the page can be left while the save is still in
    // flight.
    exportReply = exportReply.heldBy(gate);
    click("SaveExportButton");
    ASSERT_TRUE(service.waitForRequests(service.requestCount()));
    navigator->pop();
    drain();
    gate->release();
    // The file is still written after the page is gone, but no notification is shown for it.
    ASSERT_TRUE(waitUntil([this] { return QFileInfo::exists(savedPath()); }));
    for (int i = 0; i < 10; ++i) drain();
    EXPECT_EQ(overlay->notification(), nullptr);
    EXPECT_EQ(overlay->loadingCount(), 0);
}

TEST_F(ResultExportPageTest, SaveAsWritesToTheChosenPathOrNothingWhenCancelled) {
    const QString chosen = env.folders->path("picked") + "/mine.xlsx";
    // The dialog double answers with this path. Resetting the answer later stands for a cancelled
    // dialog.
    env.saveFileDialog->answer = chosen;
    click("SaveExportAsButton");
    ASSERT_TRUE(waitUntil([this] { return toasts().contains("Export shared successfully"); }));
    EXPECT_TRUE(toasts().contains("Preparing export..."));
    ASSERT_EQ(env.saveFileDialog->openings.size(), 1u);
    // The dialog suggests the same path a plain save would use.
    EXPECT_EQ(env.saveFileDialog->openings[0].suggestedPath, savedPath());
    EXPECT_EQ(env.saveFileDialog->openings[0].title, "Scan Export - ID 42");
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "PK-xlsx");
    env.clock().advance(Millis(3000));
    drain();

    // A cancelled dialog writes nothing, not even to the default path, and shows no success toast.
    env.saveFileDialog->answer.reset();
    click("SaveExportAsButton");
    ASSERT_TRUE(waitUntil([this] { return env.saveFileDialog->openings.size() == 2; }));
    for (int i = 0; i < 10; ++i) drain();
    EXPECT_FALSE(toasts().contains("Export shared successfully"));
    EXPECT_FALSE(QFileInfo::exists(savedPath()));

    // Save-as failures use the "Export failed: " prefix instead.
    exportReply = TestService::json(500, R"({"message": "Server exploded"})");
    click("SaveExportAsButton");
    ASSERT_TRUE(waitUntil(
        [this] { return toasts().contains("Export failed: Exception: The server answered with status 500."); }));
}

// A "Save as" target that cannot be written: the reason in the toast, no
// success, and nothing (not even a part or a temporary file) left behind.
TEST_F(ResultExportPageTest, SaveAsToATargetThatCannotBeWrittenSaysWhyAndLeavesNothing) {
    QTemporaryDir dir;
    // A plain file named blocker cannot hold a folder, and a folder named taken.xlsx cannot be
    // written as a file.
    const QString blocker = dir.filePath("blocker");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a file, not a folder");
    file.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.xlsx"));
    // The folder's listing before the cases, hidden entries included, so any leftover file would
    // change it.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    struct Case {
        const char* name;
        QString target;
        QString toast;
    };
    const Case cases[] = {
        {"folder is a file", blocker + "/mine.xlsx",
         "Export failed: FileSystemException: Cannot create folder, path = '" + blocker + "'"},
        {"target is a folder", dir.filePath("taken.xlsx"),
         "Export failed: FileSystemException: Filename refers to a directory, path = '" + dir.filePath("taken.xlsx") +
             "'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.saveFileDialog->answer = c.target;
        click("SaveExportAsButton");
        ASSERT_TRUE(waitUntil([&] { return toasts().contains(c.toast); })) << toasts().join("|").toStdString();
        EXPECT_FALSE(toasts().contains("Export shared successfully"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
        // The folder used as a target stays empty as well.
        EXPECT_TRUE(QDir(dir.filePath("taken.xlsx")).isEmpty());
        // Moves the clock on so one case's toast is gone before the next case waits for its own.
        env.clock().advance(Millis(6000));
        drain();
    }
}

}  // namespace
