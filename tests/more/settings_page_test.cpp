/*
 * Drives the settings page against a simulated reader and in-memory preferences, with a test clock
 * that is advanced by hand so the timing of sent frames can be measured. Each test connects the
 * reader (or leaves it off), opens the page through the navigator, and lets the on-open read-back
 * finish. It then acts on widgets found by object name and checks the preference writes, the
 * frames the reader received after a recorded index, and the toasts and labels shown. Frame lists
 * start from a count taken just before the action, so earlier traffic such as the read-back and
 * the link's start-up frames is left out.
 */
#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>

#include "core/routes/popup_route.h"
#include "core/widget/platform_dialog.h"
#include "features/more/data/models/reader_settings.h"
#include "features/more/ui/pages/settings_page.h"
#include "features/more/ui/widgets/setting_slider.h"
#include "features/more/ui/widgets/settings_card.h"
#include "support/reader_page_fixture.h"

namespace stocura::testing {
namespace {

class SettingsPageTest : public ReaderPageTest {
public:
    // Returns the page after its deferred load has run. The repaint forces the first frame, drain
    // delivers the queued events, and the 10 ms advance lets timers started by the load fire.
    // Tests that need the read-back still advance further themselves.
    SettingsPage* openPage() {
        navigator->pushNamed(QStringLiteral("/settings"));
        auto* page = qobject_cast<SettingsPage*>(navigator->currentPage());
        // The load runs after the first frame.
        page->repaint();
        drain();
        advance(10ms);
        return page;
    }
    QString text(const char* name) const {
        auto* label = findShown<QLabel>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    SettingSlider* slider(const char* name) const { return find<SettingSlider>(name); }
    // Clicking the header toggles the card, so it is clicked only while collapsed; calling expand
    // on an open card leaves it open.
    void expand(const char* card) {
        auto* c = find<ExpandableCard>(card);
        ASSERT_NE(c, nullptr);
        if (!c->isExpanded()) click(c->header());
    }
    // The widget takes focus first so the key event reaches it, and drain lets the resulting slots
    // run before the caller checks anything.
    void key(QWidget* w, Qt::Key k) {
        w->setFocus();
        QTest::keyClick(w, k);
        drain();
    }
    // The settings list is shown (not the view without a reader).
    bool listShown(SettingsPage* page) const {
        // isVisibleTo(page) judges visibility relative to the page, so the result does not depend
        // on whether the top-level window is on screen.
        return page->findChild<QWidget*>(QStringLiteral("SettingsList"))->isVisibleTo(page);
    }
};

// Nothing is advanced after opening, so these values come from the initial values used when
// preferences are empty, not from the reader's read-back.
TEST_F(SettingsPageTest, EmptyPreferencesShowTheInitialValues) {
    connectNow();
    openPage();
    EXPECT_EQ(text("PowerTitle"), QStringLiteral("RFID Power (20 dBm)"));
    EXPECT_EQ(text("IntervalTitle"), QStringLiteral("Inventory Interval (50 ms)"));
    EXPECT_FALSE(find<QAbstractButton>("FilterSwitch")->isChecked());
    EXPECT_EQ(find<ExpandableCard>("TIDCard")->subtitle()->text(), QStringLiteral("Disabled"));
    EXPECT_EQ(find<ExpandableCard>("USERCard")->subtitle()->text(), QStringLiteral("Disabled"));
    EXPECT_EQ(find<QLabel>("TIDStartTitle")->text(), QStringLiteral("Start Address: 0 (words)"));
    EXPECT_EQ(find<QLabel>("TIDLengthTitle")->text(), QStringLiteral("Read Length: 6 (words, max 8)"));
    EXPECT_EQ(find<QLabel>("USERLengthTitle")->text(), QStringLiteral("Read Length: 6 (words, max 8)"));
    EXPECT_TRUE(find<QAbstractButton>("RfidSegment")->isChecked());
    EXPECT_EQ(text("KeyboardDelayTitle"), QStringLiteral("Bluetooth Keyboard Delay (10 ms)"));
    EXPECT_EQ(text("DeviceTimeValue"), QStringLiteral("<none>")) << "Device Information starts collapsed";
    EXPECT_EQ(find<QLabel>("DeviceTimeValue")->text(), QStringLiteral("Tap to sync"));
}

TEST_F(SettingsPageTest, PowerDragShowsEveryStepAndCommitsOnceAtRelease) {
    connectNow();
    // Counted before the page opens, so the difference checked below is exactly the read-back,
    // which must be five frames.
    const qsizetype before = reader->receivedFrames().size();
    openPage();
    advance(1000ms);  // the on-open read-back
    const qsizetype afterReadBack = reader->receivedFrames().size();
    ASSERT_EQ(afterReadBack - before, 5);
    QStringList titles;
    // Dragging from the initial 20 to 25 calls the lambda at every step, collecting the five
    // titles 21 to 25. The title follows each step, while the write and the frame wait for the
    // release.
    drag(slider("PowerSlider"), 25, [&] { titles.append(text("PowerTitle")); });
    advance(100ms);
    EXPECT_EQ(titles, (QStringList{"RFID Power (21 dBm)", "RFID Power (22 dBm)", "RFID Power (23 dBm)",
                                   "RFID Power (24 dBm)", "RFID Power (25 dBm)"}));
    // A single write and a single frame after the read-back show that the intermediate steps were
    // never committed; the frame ends in 25 written in hex.
    ASSERT_EQ(env.preferences->writes.size(), 1);
    EXPECT_EQ(env.preferences->writes[0], (QPair<QString, QVariant>{"rfid_power", 25}));
    EXPECT_EQ(framesFrom(afterReadBack), QStringList{"04 19"});
    EXPECT_EQ(reader->power(), 25);
}

TEST_F(SettingsPageTest, TidOnWithLengthSixThenStartReleasedAtFour) {
    connectNow();
    openPage();
    advance(1000ms);
    expand("TIDCard");
    click(find<QAbstractButton>("TIDSwitch"));
    advance(50ms);
    // Taken after the switch is on, so only the start slider's frame is counted. That frame
    // carries the new start 4 together with the length 6 that was already set.
    const qsizetype from = reader->receivedFrames().size();
    drag(slider("TIDStartSlider"), 4);
    advance(50ms);
    EXPECT_EQ(env.preferences->values.value("tid_address"), QVariant(4));
    EXPECT_EQ(framesFrom(from), QStringList{"15 00 01 04 06"});
    EXPECT_EQ(find<ExpandableCard>("TIDCard")->subtitle()->text(), QStringLiteral("Enabled"));
    screenshot(QStringLiteral("settings_list_tid_expanded"));
}

// Cases run in order on one page, so state carries over. The user length case relies on the user
// switch turned on by the case before it, and barcode followed by rfid leaves the module at 0.
// Each arrow key moves interval and keyboard delay by 5: 50 to 55 and 10 to 15.
TEST_F(SettingsPageTest, EachControlWritesItsKeyAndSendsItsFrame) {
    struct Case {
        const char* name;
        std::function<void(SettingsPageTest&)> act;
        const char* key;
        QVariant value;
        const char* frame;
    };
    const std::vector<Case> cases{
        {"filter", [](SettingsPageTest& t) { t.click(t.find<QAbstractButton>("FilterSwitch")); }, "filter_enabled",
         true, "02 01"},
        {"interval", [](SettingsPageTest& t) { t.key(t.slider("IntervalSlider"), Qt::Key_Right); },
         "inventory_interval", 55, "13 37"},
        {"user",
         [](SettingsPageTest& t) {
             t.expand("USERCard");
             t.click(t.find<QAbstractButton>("USERSwitch"));
         },
         "user_enabled", true, "15 01 01 00 06"},
        {"user length", [](SettingsPageTest& t) { t.key(t.slider("USERLengthSlider"), Qt::Key_Left); }, "user_count", 5,
         "15 01 01 00 05"},
        {"keyboard delay", [](SettingsPageTest& t) { t.key(t.slider("KeyboardDelaySlider"), Qt::Key_Right); },
         "keyboard_delay", 15, "0A 0F"},
        {"barcode", [](SettingsPageTest& t) { t.click(t.find<QAbstractButton>("BarcodeSegment")); }, "working_module",
         1, "1D"},
        {"rfid", [](SettingsPageTest& t) { t.click(t.find<QAbstractButton>("RfidSegment")); }, "working_module", 0,
         "2D"},
    };
    connectNow();
    openPage();
    advance(1000ms);
    for (const Case& c : cases) {
        const qsizetype from = reader->receivedFrames().size();
        // Counts taken just before each action, so each case must add exactly one preference write
        // and one frame of its own.
        const qsizetype writes = env.preferences->writes.size();
        c.act(*this);
        advance(50ms);
        ASSERT_EQ(env.preferences->writes.size(), writes + 1) << c.name;
        EXPECT_EQ(env.preferences->writes.last(), (QPair<QString, QVariant>{QString::fromLatin1(c.key), c.value}))
            << c.name;
        EXPECT_EQ(framesFrom(from), QStringList{QString::fromLatin1(c.frame)}) << c.name;
    }
    // The reader's final state reflects the last value of each control after every case has run.
    EXPECT_EQ(reader->workingModule(), 0);
    EXPECT_EQ(reader->keyboardDelay(), 15);
    EXPECT_EQ(reader->userSetting(), (sim::VirtualVH88::AreaSetting{true, 0, 5}));
    EXPECT_TRUE(reader->filterEnabled());
    EXPECT_EQ(reader->inventoryIntervalSetting(), 55);
    // The joined toast texts are printed on failure to show which error appeared.
    EXPECT_TRUE(toasts->texts.filter(QStringLiteral("Error")).isEmpty()) << toasts->texts.join('|').toStdString();
}

TEST_F(SettingsPageTest, RoundTripTheReaderHoldsAndReportsTheCommittedValues) {
    connectNow();
    openPage();
    advance(1000ms);
    QList<QByteArray> replies;
    // Listening starts only after the read-back. The list is cleared again just before the
    // refresh, so only answers to the refresh remain.
    Subscription sub = link->rawNotificationStream().listen([&](const QByteArray& b) { replies.append(b); });
    key(slider("PowerSlider"), Qt::Key_Right);  // 21
    click(find<QAbstractButton>("FilterSwitch"));
    expand("TIDCard");
    click(find<QAbstractButton>("TIDSwitch"));
    // The TID length starts at 6, so one Left key commits 5.
    key(slider("TIDLengthSlider"), Qt::Key_Left);  // 5
    advance(100ms);
    replies.clear();
    click(find<QAbstractButton>("RefreshSettingsButton"));
    advance(1200ms);
    EXPECT_EQ(reader->power(), 21);
    EXPECT_TRUE(reader->filterEnabled());
    EXPECT_EQ(reader->tidSetting(), (sim::VirtualVH88::AreaSetting{true, 0, 5}));
    QStringList seen;
    for (const QByteArray& r : replies) seen.append(QString::fromLatin1(r.toHex(' ').toUpper()));
    // Drops the first two bytes and the last byte of each reply and compares the rest with data;
    // replies of three bytes or fewer are skipped.
    auto has = [&](const QByteArray& data) {
        for (const QByteArray& r : replies)
            if (r.size() > 3 && r.mid(2, r.size() - 3) == data) return true;
        return false;
    };
    // Power, interval (the reader's own 100: never committed), filter, module, delay.
    EXPECT_TRUE(has(QByteArray::fromHex("06156401000A"))) << seen.join('|').toStdString();
    EXPECT_TRUE(has(QByteArray::fromHex("0301"))) << "filter";
    EXPECT_TRUE(has(QByteArray::fromHex("1464"))) << "interval";
    // TID shows the switch turned on and the length 5 set above, while USER keeps its untouched
    // length 6.
    EXPECT_TRUE(has(QByteArray::fromHex("1600010005"))) << "TID";
    EXPECT_TRUE(has(QByteArray::fromHex("1601000006"))) << "USER";
}

// Refresh asks for five values in turn, with a pause between requests. The spinner and isSyncing
// hold for the whole run, and the completion toast appears only after the last request.
TEST_F(SettingsPageTest, RefreshSendsFiveFramesThenConfirmsWithLastSynced) {
    connectNow();
    SettingsPage* page = openPage();
    advance(1000ms);
    const qsizetype from = reader->receivedFrames().size();
    const Millis start = env.clock().now();
    click(find<QAbstractButton>("RefreshSettingsButton"));
    EXPECT_TRUE(page->isSyncing());
    EXPECT_TRUE(find<QWidget>("RefreshSpinner")->isVisible());
    EXPECT_TRUE(toasts->texts.contains(QStringLiteral("Fetching current device settings...")));
    const QString done = QStringLiteral("✓ Settings fetch completed! Check device responses for updates.");
    // 99 steps of 10 ms cover 990 ms during which the run must still be going; the extra 100 ms
    // below then lets it finish.
    for (int i = 0; i < 99; ++i) {
        advance(10ms);
        ASSERT_TRUE(find<QWidget>("RefreshSpinner")->isVisible()) << i;
        ASSERT_FALSE(toasts->texts.contains(done)) << i;
    }
    // Each request waits for its write (5 ms on this reader) before its pause.
    advance(100ms);
    EXPECT_TRUE(toasts->texts.contains(done));
    EXPECT_FALSE(find<QWidget>("RefreshSpinner")->isVisible());
    EXPECT_EQ(framesFrom(from), (QStringList{"06", "03", "14", "16 00", "16 01"}));
    QList<Millis> at = reader->receivedAt().mid(from);
    ASSERT_EQ(at.size(), 5);
    EXPECT_LT((at[0] - start).count(), 15);
    // Each gap of 200 to 215 ms is the pause plus the wait for the previous write.
    for (int i = 1; i < 5; ++i) {
        EXPECT_GE((at[i] - at[i - 1]).count(), 200) << i;
        EXPECT_LE((at[i] - at[i - 1]).count(), 215) << i;
    }
    const QString subtitle = find<QLabel>("AppBarSubtitle")->text();
    // The subtitle shows the hour and minute of the sync, so it is matched by pattern rather than
    // as fixed text.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Last synced: \\d\\d:\\d\\d$")).match(subtitle).hasMatch())
        << subtitle.toStdString();
}

// At 250 ms only two requests have gone out, at about 0 and 205 ms. Dropping the link makes the
// next request fail, which ends the run with one error toast rather than one per remaining
// request.
TEST_F(SettingsPageTest, LinkDroppedMidRefreshEndsIt) {
    connectNow();
    openPage();
    advance(1000ms);
    const qsizetype from = reader->receivedFrames().size();
    click(find<QAbstractButton>("RefreshSettingsButton"));
    advance(250ms);
    reader->dropLink();
    advance(1000ms);
    EXPECT_EQ(framesFrom(from), (QStringList{"06", "03"}));
    const QStringList errors = toasts->texts.filter(QStringLiteral("Error fetching settings: "));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], QStringLiteral("Error fetching settings: Device not connected"));
}

// Fetch All sends a different set from Refresh: it has no "06", adds "18" last, and uses gaps of
// 100 to 115 ms, so all five fit within the 600 ms advance.
TEST_F(SettingsPageTest, FetchAllSendsItsFiveFrames100msApart) {
    connectNow();
    openPage();
    advance(1000ms);
    const qsizetype from = reader->receivedFrames().size();
    const Millis start = env.clock().now();
    click(find<QWidget>("FetchAllButton"));
    advance(600ms);
    EXPECT_EQ(framesFrom(from), (QStringList{"03", "14", "16 00", "16 01", "18"}));
    QList<Millis> at = reader->receivedAt().mid(from);
    ASSERT_EQ(at.size(), 5);
    EXPECT_LT((at[0] - start).count(), 15);
    for (int i = 1; i < 5; ++i) {
        EXPECT_GE((at[i] - at[i - 1]).count(), 100) << i;
        EXPECT_LE((at[i] - at[i - 1]).count(), 115) << i;
    }
    EXPECT_TRUE(toasts->texts.contains(QStringLiteral("Settings fetch requests sent")));
}

// The read-back on open runs in yet another order and spacing: gaps of 150 to 165 ms, with the
// first frame within 50 ms of opening.
TEST_F(SettingsPageTest, OpenReadBackOnlyWhenConnected) {
    connectNow();
    const qsizetype from = reader->receivedFrames().size();
    const Millis start = env.clock().now();
    openPage();
    advance(1000ms);
    EXPECT_EQ(framesFrom(from), (QStringList{"03", "14", "16 00", "16 01", "06"}));
    QList<Millis> at = reader->receivedAt().mid(from);
    ASSERT_EQ(at.size(), 5);
    for (int i = 1; i < 5; ++i) {
        EXPECT_GE((at[i] - at[i - 1]).count(), 150) << i;
        EXPECT_LE((at[i] - at[i - 1]).count(), 165) << i;
    }
    EXPECT_LT((at[0] - start).count(), 50);
}

// Without a reader nothing is sent and the list is hidden. Connecting later shows the list but
// triggers no read-back, as the frame check below proves.
TEST_F(SettingsPageTest, WithoutReaderNoReadBackAndTheLinkBringsTheListBack) {
    SettingsPage* page = openPage();
    advance(1000ms);
    EXPECT_FALSE(listShown(page));
    screenshot(QStringLiteral("settings_not_connected"));
    EXPECT_TRUE(reader->receivedFrames().isEmpty());
    connectNow();
    advance(1000ms);
    EXPECT_TRUE(listShown(page));
    // Only the link's own start-up frames (TID and USER off).
    EXPECT_EQ(framesFrom(0), (QStringList{"15 00 00 00 06", "15 01 00 00 06"}));
    // Lost while open: the view without a reader, then the list again.
    link->disconnectDevice();
    drain();
    EXPECT_FALSE(listShown(page));
    connectNow();
    EXPECT_TRUE(listShown(page));
}

// Closing the page does not stop the run: all five requests still go out, but the completion toast
// is never shown.
TEST_F(SettingsPageTest, PageClosedMidRefreshKeepsSendingAndShowsNothing) {
    connectNow();
    openPage();
    advance(1000ms);
    const qsizetype from = reader->receivedFrames().size();
    click(find<QAbstractButton>("RefreshSettingsButton"));
    advance(300ms);
    navigator->pop();
    drain();
    advance(1500ms);
    EXPECT_EQ(framesFrom(from).size(), 5);
    EXPECT_FALSE(
        toasts->texts.contains(QStringLiteral("✓ Settings fetch completed! Check device responses for updates.")));
}

TEST_F(SettingsPageTest, FactoryResetDialog) {
    // The stored 12 differs from both the initial 20 and the reader's reset value 26, so the
    // checks below show which source each label comes from.
    env.preferences->values.insert(QStringLiteral("rfid_power"), 12);
    connectNow();
    openPage();
    advance(1000ms);
    ASSERT_EQ(text("PowerTitle"), QStringLiteral("RFID Power (12 dBm)"));
    const qsizetype from = reader->receivedFrames().size();

    // Cancel, and a press outside, send nothing.
    click(find<QWidget>("FactoryResetButton"));
    auto* dialog = qobject_cast<DialogRoute*>(navigator->topWidget());
    ASSERT_NE(dialog, nullptr);
    screenshot(QStringLiteral("settings_reset_dialog"));
    // actionButtons()[0] cancels. The click at (3, 3) below lands on the dialog route outside its
    // content and must also dismiss it.
    click(dialog->actionButtons()[0]);
    click(find<QWidget>("FactoryResetButton"));
    dialog = qobject_cast<DialogRoute*>(navigator->topWidget());
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
    drain();
    EXPECT_EQ(qobject_cast<DialogRoute*>(navigator->topWidget()), nullptr);
    advance(100ms);
    EXPECT_TRUE(framesFrom(from).isEmpty());

    click(find<QWidget>("FactoryResetButton"));
    dialog = qobject_cast<DialogRoute*>(navigator->topWidget());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->actionButtons()[1]->isDestructive());
    // The second action is the destructive one and confirms the reset.
    click(dialog->actionButtons()[1]);
    advance(100ms);
    EXPECT_EQ(framesFrom(from), QStringList{"0D"});
    EXPECT_TRUE(toasts->texts.contains(QStringLiteral("Factory reset command sent")));
    // After the reset the labels show the reader's values (26 dBm, 5 ms, filter on, USER length
    // 4). Preferences keep 12 and receive no writes, so reopening the page shows 12 again.
    EXPECT_EQ(text("PowerTitle"), QStringLiteral("RFID Power (26 dBm)"));
    EXPECT_EQ(text("IntervalTitle"), QStringLiteral("Inventory Interval (5 ms)"));
    EXPECT_TRUE(find<QAbstractButton>("FilterSwitch")->isChecked());
    EXPECT_EQ(find<QLabel>("USERLengthTitle")->text(), QStringLiteral("Read Length: 4 (words, max 8)"));
    EXPECT_EQ(reader->power(), 26);
    EXPECT_EQ(env.preferences->values.value("rfid_power"), QVariant(12));
    EXPECT_TRUE(env.preferences->writes.isEmpty());

    navigator->pop();
    drain();
    openPage();
    EXPECT_EQ(text("PowerTitle"), QStringLiteral("RFID Power (12 dBm)"));
}

TEST_F(SettingsPageTest, ReaderTime) {
    connectNow();
    openPage();
    advance(1000ms);
    expand("DeviceInfoCard");
    const qsizetype from = reader->receivedFrames().size();
    // Get Time only sends its request and toasts; the value label changes only after a successful
    // sync.
    click(find<QWidget>("GetTimeButton"));
    advance(50ms);
    EXPECT_EQ(framesFrom(from), QStringList{"12"});
    EXPECT_TRUE(toasts->texts.contains(QStringLiteral("Time request sent")));

    // With writes failing, the label keeps its placeholder and an error toast appears.
    reader->setWriteFails(true);
    click(find<QWidget>("SyncTimeButton"));
    advance(50ms);
    EXPECT_EQ(text("DeviceTimeValue"), QStringLiteral("Tap to sync"));
    EXPECT_TRUE(toasts->texts.contains(QStringLiteral("Error: Write failed")));

    reader->setWriteFails(false);
    const QDateTime before = QDateTime::currentDateTime();
    click(find<QWidget>("SyncTimeButton"));
    advance(50ms);
    const QStringList frames = framesFrom(from);
    ASSERT_EQ(frames.size(), 2);
    EXPECT_TRUE(frames[1].startsWith(QStringLiteral("11 ")));
    // The reader clock is compared by day only, and the label to the minute, against the host time
    // taken before the click.
    EXPECT_EQ(reader->clock().date().day(), before.date().day());
    EXPECT_EQ(text("DeviceTimeValue"), before.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    EXPECT_TRUE(toasts->texts.contains(QStringLiteral("Time synced")));
}

// A failed send is only reported: the preference is already stored and the switch stays on. With
// the preference write failing instead, no frame is sent, yet the title still shows 21.
TEST_F(SettingsPageTest, FailingSendAndFailingPreferencesWrite) {
    connectNow();
    openPage();
    advance(1000ms);
    reader->setWriteFails(true);
    click(find<QAbstractButton>("FilterSwitch"));
    advance(50ms);
    EXPECT_TRUE(toasts->texts.contains(QStringLiteral("Error: Write failed")));
    EXPECT_EQ(env.preferences->values.value("filter_enabled"), QVariant(true));
    EXPECT_TRUE(find<QAbstractButton>("FilterSwitch")->isChecked());

    reader->setWriteFails(false);
    env.preferences->failWrites = true;
    const qsizetype from = reader->receivedFrames().size();
    key(slider("PowerSlider"), Qt::Key_Right);
    advance(50ms);
    EXPECT_TRUE(toasts->texts.contains(QStringLiteral("Error: preferences unavailable")));
    EXPECT_TRUE(framesFrom(from).isEmpty());
    EXPECT_EQ(text("PowerTitle"), QStringLiteral("RFID Power (21 dBm)"));
}

// No advance is needed: a failed read falls back to the initial values, giving 20 instead of the
// stored 12.
TEST_F(SettingsPageTest, FailingPreferencesReadGivesInitialValues) {
    env.preferences->values.insert(QStringLiteral("rfid_power"), 12);
    env.preferences->failReads = true;
    connectNow();
    openPage();
    EXPECT_EQ(text("PowerTitle"), QStringLiteral("RFID Power (20 dBm)"));
}

// The three stored values out of range (300 above 16, 40 above 33, 0 below 1) load as absent and
// are all named in a single toast.
TEST_F(SettingsPageTest, StoredValuesOutOfRangeLoadAsAbsentWithOneToast) {
    env.preferences->values.insert(QStringLiteral("tid_address"), 300);
    env.preferences->values.insert(QStringLiteral("rfid_power"), 40);
    env.preferences->values.insert(QStringLiteral("tid_count"), 0);
    connectNow();
    openPage();
    advance(1000ms);
    EXPECT_EQ(text("PowerTitle"), QStringLiteral("RFID Power (20 dBm)"));
    const QStringList warnings = toasts->texts.filter(QStringLiteral("out of range"));
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("RFID Power (0-33)")));
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("TID Start Address (0-16)")));
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("TID Read Length (1-8)")));
    expand("TIDCard");
    const qsizetype from = reader->receivedFrames().size();
    // Turning TID on sends the initial start 0 and length 6, not the stored values.
    click(find<QAbstractButton>("TIDSwitch"));
    advance(50ms);
    EXPECT_EQ(framesFrom(from), QStringList{"15 00 01 00 06"});
    // The stored values stay until the user commits them.
    EXPECT_EQ(env.preferences->values.value("tid_address"), QVariant(300));
}

}  // namespace
}  // namespace stocura::testing
