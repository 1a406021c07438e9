// "Download Template" on the welcome view over the standard-folder and
// file-opener doubles, on a throw-away folder: which folder takes the file,
// what the user is told when none does, and the success card's tap.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>

#include <functional>

#include "core/service/asset_bundle.h"
#include "features/home/ui/pages/home_page.h"
#include "features/home/ui/widgets/template_downloaded_card.h"
#include "home/page_fixture.h"
#include "real/desktop_file_opener.h"
#include "support/isolated_desktop.h"
#include "support/test_paths.h"

namespace stocura::testing {
namespace {

// The name the template file gets in whichever folder takes it.
const QString kTemplateFile = QStringLiteral("Stocura_Template.csv");

// The expected content is read from the source asset, so a test compares the written file byte for
// byte against it.
QByteArray templateBytes() {
    return AssetBundle(paths::sourceAssets()).load(QStringLiteral("assets/svgs/Template.csv"));
}

// An unreadable or missing file yields an empty array. That never matches the template, which
// TemplateAsset checks has two lines.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A regular file where a folder should be: creating the folder fails.
void blockFolder(const QString& path) {
    // The parent is created first, then an empty file is made at the path itself, so any later
    // attempt to create a folder there fails.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

class TemplateDownload : public PageTest {
protected:
    // The base page sits under HomePage, so removing HomePage in a test leaves a page that does
    // nothing by itself.
    void SetUp() override {
        PageTest::SetUp();
        ASSERT_TRUE(env.folders->root.isValid());
        pushBasePage();
    }

    FakeStandardFolders& folders() { return *env.folders; }
    // Path the template would have inside one of the fake standard folders, looked up by its key
    // ("downloads", "documents", "support", "tmp").
    QString fileIn(const char* folder) { return QDir(folders().path(folder)).filePath(kTemplateFile); }

    // Shows the page (after the test arranged the doubles) and downloads.
    void download() {
        // The page is created only on the first call, after the test has set up the doubles.
        // `page` is a QPointer and turns null once the page is deleted.
        if (!page) {
            page = HomePage::create();
            ui->show(page);
        }
        click(find(QStringLiteral("DownloadTemplateButton")));
        // Waits up to 5 s for either outcome, the success card or a toast. The loading count must
        // then be back to 0 in both cases.
        ASSERT_TRUE(waitFor([&] { return overlay->notification() != nullptr || !toasts().isEmpty(); }));
        EXPECT_EQ(overlay->loadingCount(), 0);
    }

    TemplateDownloadedCard* card() const { return qobject_cast<TemplateDownloadedCard*>(overlay->notification()); }

    QPointer<HomePage> page;
};

TEST_F(TemplateDownload, WritesTheAssetsBytesIntoDownloadsAndShowsTheCardForFiveSeconds) {
    download();
    EXPECT_TRUE(toasts().isEmpty());
    EXPECT_EQ(contentOf(fileIn("downloads")), templateBytes());
    ASSERT_NE(card(), nullptr);
    screenshot(QStringLiteral("home_template_downloaded"));
    // The fake clock is moved forward 5000 ms and the events are drained; the card must be gone
    // after that.
    env.clock().advance(Millis(5000));
    drain();
    EXPECT_EQ(overlay->notification(), nullptr);
}

// Candidate folders are tried in the order downloads, documents, support, tmp. With downloads
// missing and documents blocked, support is the next folder to take the file.
TEST_F(TemplateDownload, WithoutDownloadsAndWithDocumentsFailingTheFileLandsInSupport) {
    folders().hasDownloads = false;
    blockFolder(folders().path("documents"));
    download();
    EXPECT_TRUE(toasts().isEmpty());
    EXPECT_EQ(contentOf(fileIn("support")), templateBytes());
    EXPECT_FALSE(QFileInfo::exists(fileIn("downloads")));
    EXPECT_NE(card(), nullptr);
}

TEST_F(TemplateDownload, AnEarlierFileIsReplaced) {
    QDir().mkpath(folders().path("downloads"));
    QFile earlier(fileIn("downloads"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("an older template, longer than the new one will ever be, so a partial write would show\n");
    earlier.close();
    download();
    EXPECT_EQ(contentOf(fileIn("downloads")), templateBytes());
    EXPECT_NE(card(), nullptr);
}

// Every way the download fails ends in exactly one toast and no card.
struct FailureCase {
    const char* name;
    std::function<void(FakeStandardFolders&, AppTestEnvironment&)> arrange;
    // The full toast, or its start when `exact` is false.
    std::function<QString(FakeStandardFolders&)> toast;
    // Only the prefix is compared when `exact` is false. AssetMissing uses this, because the rest
    // of its message comes from the asset loader.
    bool exact = true;
};

class TemplateDownloadFailure : public TemplateDownload, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(TemplateDownloadFailure, ShowsOneToastAndNoCard) {
    GetParam().arrange(folders(), env);
    download();
    drain();
    ASSERT_EQ(toasts().size(), 1);
    const QString expected = GetParam().toast(folders());
    if (GetParam().exact)
        EXPECT_EQ(toasts().first(), expected);
    else
        EXPECT_TRUE(toasts().first().startsWith(expected)) << toasts().first().toStdString();
    EXPECT_EQ(overlay->notification(), nullptr);
    EXPECT_EQ(overlay->loadingCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateDownloadFailure,
    ::testing::Values(
        FailureCase{"EveryFolderFailing",
                    [](FakeStandardFolders& f, AppTestEnvironment&) {
                        // Every candidate folder is blocked. The toast's "Last error" therefore
                        // names tmp, the last folder tried.
                        for (const char* name : {"downloads", "documents", "support", "tmp"}) blockFolder(f.path(name));
                    },
                    [](FakeStandardFolders& f) {
                        return QStringLiteral(
                                   "Failed to download template: Exception: No writable folder available "
                                   "for template download. Last error: Cannot create folder '") +
                               f.path("tmp") + QStringLiteral("'");
                    }},
        FailureCase{
            "FolderLookupFailing", [](FakeStandardFolders& f, AppTestEnvironment&) { f.fail = true; },
            [](FakeStandardFolders&) { return QStringLiteral("Failed to download template: folder lookup failed"); }},
        FailureCase{"AssetMissing",
                    [](FakeStandardFolders&, AppTestEnvironment& env) {
                        // The asset provider is replaced by a bundle rooted at a folder that does
                        // not exist, so loading the template fails.
                        env.container().overrideWithValue(
                            assetBundleProvider, std::make_shared<AssetBundle>(env.folders->path("no_assets")));
                    },
                    [](FakeStandardFolders&) { return QStringLiteral("Failed to download template: "); }, false}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// The card's tap: the file first, then its folder; the toast only when
// neither opens.
struct TapCase {
    // `refuseFile` and `refuseFolder` make the fake opener refuse that path. `openerFails` makes
    // it fail outright. `expectedOpens` is how many of [file, folder] it records as opened.
    const char* name;
    bool refuseFile;
    bool refuseFolder;
    bool openerFails;
    int expectedOpens;
    QStringList expectedToasts;
};

class TemplateCardTap : public TemplateDownload, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TemplateCardTap, OpensTheFileOrItsFolder) {
    const TapCase& c = GetParam();
    const QString file = fileIn("downloads");
    const QString folder = QFileInfo(file).absolutePath();
    if (c.refuseFile) env.fileOpener->refused.insert(file);
    if (c.refuseFolder) env.fileOpener->refused.insert(folder);
    env.fileOpener->fail = c.openerFails;
    download();
    ASSERT_NE(card(), nullptr);
    click(card());
    drain();
    // The tap dismisses the card whatever the result.
    EXPECT_EQ(overlay->notification(), nullptr);
    // For example, FileRefusedFolderOpens (2) expects [file, folder]. OpenerFails (1) expects only
    // the file, since no folder attempt follows a failure.
    const QStringList expectedOpened = QStringList{file, folder}.mid(0, c.expectedOpens);
    EXPECT_EQ(env.fileOpener->opened, expectedOpened);
    EXPECT_EQ(toasts(), c.expectedToasts);
}

const QStringList kCouldNotOpen{QStringLiteral("Could not open file location")};

INSTANTIATE_TEST_SUITE_P(Cases, TemplateCardTap,
                         ::testing::Values(TapCase{"FileOpens", false, false, false, 1, {}},
                                           TapCase{"FileRefusedFolderOpens", true, false, false, 2, {}},
                                           TapCase{"BothRefused", true, true, false, 2, kCouldNotOpen},
                                           TapCase{"OpenerFails", false, false, true, 1, kCouldNotOpen}),
                         [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

// The real opener on a desktop where nothing takes a CSV file or a folder:
// handing the path over is not enough, the tap says it could not open.
TEST_F(TemplateDownload, TheRealOpenerFindingNoApplicationLeadsToTheToast) {
    if (!IsolatedDesktop::hasOpenerProgram()) GTEST_SKIP() << "no desktop opener program (xdg-open, gio) here";
    const IsolatedDesktop desktop;
    // The real desktop opener replaces the fake before the download, so the card's tap uses it.
    env.plugins().set<plugins::FileOpener>(std::make_shared<plugins::DesktopFileOpener>());
    download();
    ASSERT_NE(card(), nullptr);
    click(card());
    // Polls up to 5 s for the toast, instead of relying on one drain after the click.
    ASSERT_TRUE(waitFor([&] { return !toasts().isEmpty(); }));
    EXPECT_EQ(toasts(), kCouldNotOpen);
}

TEST_F(TemplateDownload, TheCardOutlivesThePageAndItsTapThenShowsNoToast) {
    env.fileOpener->refused.insert(fileIn("downloads"));
    // The refused folder is the downloads folder itself, the one the tap falls back to.
    env.fileOpener->refused.insert(folders().path("downloads"));
    download();
    ASSERT_NE(card(), nullptr);
    // Removing the route deletes the page. The null QPointer below confirms it, while the card
    // stays on the overlay.
    navigator->removeRoute(page);
    drain();
    ASSERT_TRUE(page.isNull());
    ASSERT_NE(card(), nullptr);
    click(card());
    drain();
    // Both the file and its folder are still tried after the page is gone, yet no toast appears.
    EXPECT_EQ(env.fileOpener->opened.size(), 2);
    EXPECT_TRUE(toasts().isEmpty());
}

TEST(TemplateAsset, HasTheWizardsColumnsAndOneSampleRow) {
    // Trimming drops the final newline, so splitting gives exactly the header line and one sample
    // row, each with 7 comma-separated fields.
    const QList<QByteArray> lines = templateBytes().trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QByteArray("RFID code,Stock code,Name,Group,Location,Image URL,Sold out"));
    EXPECT_EQ(lines[1].split(',').size(), 7);
}

}  // namespace
}  // namespace stocura::testing
