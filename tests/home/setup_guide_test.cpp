// The setup guide and its topic pages as sheets over the home page.
#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>

#include "features/home/ui/pages/home_page.h"
#include "features/home/ui/widgets/guide_detail_page.h"
#include "features/home/ui/widgets/setup_guide_sheet.h"
#include "home/page_fixture.h"

namespace stocura::testing {
namespace {

// Opens the home page and its setup guide, then reads the topic sheets back by their object names.
class SetupGuideTest : public PageTest {
protected:
    // HomePage is pushed straight onto the navigator, not through a named route. The drain lets it
    // lay out before `find` looks for the guide link.
    void openGuide() {
        navigator->push(HomePage::create());
        drain();
        click(find(QStringLiteral("SetupGuideLink")));
    }
    SetupGuideSheet* guide() const { return find<SetupGuideSheet>(QStringLiteral("SetupGuideSheet")); }
    GuideDetailPage* topic() const { return find<GuideDetailPage>(QStringLiteral("GuideDetailPage")); }
    // Titles come back in the order of `topicEntries()`, each taken from the TopicTitle label
    // inside its entry button.
    QStringList entryTitles() const {
        QStringList titles;
        for (QAbstractButton* entry : guide()->topicEntries())
            titles.append(entry->findChild<QLabel*>(QStringLiteral("TopicTitle"))->text());
        return titles;
    }
};

TEST_F(SetupGuideTest, FiveTopicsInOrder) {
    openGuide();
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(entryTitles(),
              (QStringList{QStringLiteral("Getting your inventory data"), QStringLiteral("Map your data"),
                           QStringLiteral("How Mandatory Fields Work"), QStringLiteral("How to add stock image"),
                           QStringLiteral("How Group by Type works?")}));
    EXPECT_EQ(guide()->findChild<QLabel*>(QStringLiteral("SetupGuideTitle"))->text(), QStringLiteral("Questions?"));
    // As tall as the navigator.
    EXPECT_EQ(guide()->height(), navigator->height());
    screenshot(QStringLiteral("setup_guide"));
}

TEST_F(SetupGuideTest, TopicThreeOpensAndReturnsToTheGuide) {
    openGuide();
    click(guide()->topicEntries().at(2));
    ASSERT_NE(topic(), nullptr);
    EXPECT_EQ(topic()->title(), QStringLiteral("How Mandatory Fields Work"));
    // The depth counts the home page, the guide sheet and the topic sheet. Each sheet is its own
    // route, which is why closing both later brings the depth back to 1.
    EXPECT_EQ(navigator->depth(), 3);
    // Picture, two spacers, then the sections with a spacer between them.
    QStringList headings;
    for (QLabel* h : topic()->findChildren<QLabel*>(QStringLiteral("GuideHeading"))) headings.append(h->text());
    EXPECT_EQ(headings, (QStringList{QStringLiteral("Why they're mandatory"),
                                     QStringLiteral("What happens if they're not selected?")}));
    const auto bodies = topic()->findChildren<QLabel*>(QStringLiteral("GuideBody"));
    ASSERT_EQ(bodies.size(), 2);
    // `bodies[1]` is the body of the second section, under "What happens if they're not
    // selected?".
    EXPECT_EQ(bodies[1]->text(),
              QStringLiteral("You must map these two fields to a column in your file before you can proceed."));
    screenshot(QStringLiteral("guide_page_3"));

    // Closing the topic pops only that sheet. The guide under it is still there with all five
    // entries.
    click(topic()->closeButton());
    EXPECT_EQ(topic(), nullptr);
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(guide()->topicEntries().size(), 5);
    click(guide()->closeButton());
    EXPECT_EQ(guide(), nullptr);
    EXPECT_EQ(navigator->depth(), 1);
}

TEST_F(SetupGuideTest, EscClosesOnlyTheTopSheet) {
    openGuide();
    click(guide()->topicEntries().at(1));
    ASSERT_NE(topic(), nullptr);
    // Escape goes to whichever widget has focus, or to the topic sheet when none does. Only the
    // top sheet may close each time.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : topic(), Qt::Key_Escape);
    drain();
    EXPECT_EQ(topic(), nullptr);
    EXPECT_NE(guide(), nullptr);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : guide(), Qt::Key_Escape);
    drain();
    EXPECT_EQ(guide(), nullptr);
    EXPECT_EQ(navigator->depth(), 1);
}

TEST_F(SetupGuideTest, OnASmallWindowTheTextScrollsWhileHandleCloseAndTitleStay) {
    // A 360×420 root is too short for the topic's text, so the scroll bar gets a range; the
    // assertion on its maximum checks that before anything is compared.
    root->resize(360, 420);
    openGuide();
    click(guide()->topicEntries().at(1));
    ASSERT_NE(topic(), nullptr);
    QScrollBar* bar = topic()->scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    auto* title = topic()->findChild<QLabel*>(QStringLiteral("GuideTitle"));
    auto* handle = topic()->findChild<QWidget*>(QStringLiteral("SheetHandle"));
    // Positions are taken in root coordinates before scrolling. Afterwards the title, close button
    // and handle must sit where they were, while the first heading must have moved up.
    const QPoint titleAt = title->mapTo(root, QPoint());
    const QPoint closeAt = topic()->closeButton()->mapTo(root, QPoint());
    const QPoint handleAt = handle->mapTo(root, QPoint());
    auto* firstHeading = topic()->findChild<QLabel*>(QStringLiteral("GuideHeading"));
    const QPoint headingAt = firstHeading->mapTo(root, QPoint());
    // PageDown goes through the viewport, and the value is then also set to the maximum, so the
    // view ends fully scrolled either way.
    QTest::keyClick(topic()->scrollArea()->viewport(), Qt::Key_PageDown);
    bar->setValue(bar->maximum());
    drain();
    EXPECT_EQ(title->mapTo(root, QPoint()), titleAt);
    EXPECT_EQ(topic()->closeButton()->mapTo(root, QPoint()), closeAt);
    EXPECT_EQ(handle->mapTo(root, QPoint()), handleAt);
    EXPECT_LT(firstHeading->mapTo(root, QPoint()).y(), headingAt.y());
    screenshot(QStringLiteral("guide_page_small_scrolled"));
}

}  // namespace
}  // namespace stocura::testing
