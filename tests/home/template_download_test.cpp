// "Download Template" on the welcome view: the template's bytes land in the
// first writable folder and the success card shows over the page.
#include <QFile>
#include <QTemporaryDir>

#include "core/widget/asset_picture.h"
#include "features/home/ui/pages/home_page.h"
#include "features/home/ui/widgets/template_downloaded_card.h"
#include "home/page_fixture.h"

namespace stocura::testing {
namespace {

class TemplateDownload : public PageTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // The system folders of a home folder of our own.
        savedHome_ = qgetenv("HOME");
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
        PageTest::SetUp();
    }
    void TearDown() override {
        PageTest::TearDown();
        qputenv("HOME", savedHome_);
        if (savedConfig_.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", savedConfig_);
    }

    QTemporaryDir home;
    QByteArray savedHome_;
    QByteArray savedConfig_;
};

TEST_F(TemplateDownload, WritesTheAssetsBytesAndShowsTheCard) {
    root->show();
    navigator->push(HomePage::create());
    drain();
    click(find(QStringLiteral("DownloadTemplateButton")));
    ASSERT_TRUE(waitFor([&] { return overlay->notification() != nullptr; }));
    EXPECT_EQ(overlay->loadingCount(), 0);
    EXPECT_TRUE(toasts().isEmpty());
    QFile written(home.path() + QStringLiteral("/Downloads/Stocura_Template.csv"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), *readAssetBytes(QStringLiteral("assets/svgs/Template.csv")));
    EXPECT_NE(qobject_cast<TemplateDownloadedCard*>(overlay->notification()), nullptr);
    screenshot(QStringLiteral("home_template_downloaded"));
    // The card goes after 5 s.
    env.clock().advance(Millis(5000));
    drain();
    EXPECT_EQ(overlay->notification(), nullptr);
}

TEST(TemplateAsset, HasTheWizardsColumnsAndOneSampleRow) {
    const std::optional<QByteArray> bytes = readAssetBytes(QStringLiteral("assets/svgs/Template.csv"));
    ASSERT_TRUE(bytes);
    const QList<QByteArray> lines = bytes->trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QByteArray("RFID code,Stock code,Name,Group,Location,Image URL,Sold out"));
    EXPECT_EQ(lines[1].split(',').size(), 7);
}

}  // namespace
}  // namespace stocura::testing
