// The My account tab and the avatar page, offscreen over the test service.
#include <QAbstractButton>
#include <QTemporaryDir>

#include <QScrollArea>

#include "core/widget/custom_button.h"
#include "core/widget/platform_dialog.h"
#include "features/auth/provider/auth_providers.h"
#include "features/device_page/provider/device_connection_notifier.h"
#include "features/my_account/ui/pages/my_account_page.h"
#include "features/my_account/ui/widgets/account_menu_section.h"
#include "features/my_account/ui/widgets/account_page_frame.h"
#include "features/my_account/ui/widgets/image_source_sheet.h"
#include "features/my_account/ui/widgets/invitation_app_bar_action.h"
#include "features/my_account/ui/widgets/photo_preview_page.h"
#include "features/my_account/ui/widgets/profile_header_section.h"
#include "my_account/account_pages_fixture.h"
#include "sim/virtual_vh88.h"

using namespace stocura;
using namespace stocura::account;
using namespace stocura::testing;
using namespace std::chrono_literals;

namespace {

// Counts the recorded requests whose method and path both match exactly, and returns 0 when none
// match. Tests take a count before an action and compare it afterwards to tell whether a call went
// out.
int countRequests(const TestService& service, const QByteArray& method, const QString& path) {
    int n = 0;
    for (const auto& r : service.requests())
        if (r.method == method && r.path == path) ++n;
    return n;
}

// Fixture for the account tab. Before a test opens the page, it gives the test service a profile
// for user 7 with an avatar URL, an organisation and a role, plus an invitation list holding one
// entry.
class MyAccountTab : public AccountPages {
protected:
    void SetUp() override {
        // The base SetUp runs first, so the routes below are added to the fixture's service after
        // the base setup has finished.
        AccountPages::SetUp();
        service.on("GET", "/api/profile",
                   TestService::envelope(profileJson(7, "Mya Thandar", R"("avatar": "https://img.example.com/me.png",
                       "organization": {"id": 1, "name": "Acme Stores"}, "role": {"id": 2, "name": "Auditor"})")));
        service.on("GET", "/api/invitations", TestService::envelope("[" + invitationJson(1, "t1") + "]"));
    }
    // Pushes a new MyAccountPage and drains pending events so the page's first loads can start.
    // Then it returns the top widget cast to the page type; the result is null if something else
    // is on top, which is why callers check it with ASSERT_NE.
    MyAccountPage* open() {
        navigator->push(MyAccountPage::create());
        drain();
        return qobject_cast<MyAccountPage*>(navigator->topWidget());
    }
    // Polls until three things hold: the profile has stopped loading, the invitation list has
    // loaded, and the list is not refreshing. All three are needed because the list can count as
    // loaded while a refresh is still running.
    void waitLoaded() {
        ASSERT_TRUE(waitFor([&] {
            const auto profile = env.container().read(profileProvider);
            const auto invitations = env.container().read(invitationProvider);
            return !profile->state().isLoading && invitations->state().hasLoaded && !invitations->state().isRefreshing;
        }));
    }
};

// With both loads done, the header shows the name with the organisation as its subline. The hero
// tag is the avatar_preview_ prefix plus id 7. The avatar URL reaches the image loader, the badge
// reads "1" for the single invitation, and with no reader connected the device row reads "Not
// connected".
TEST_F(MyAccountTab, FirstFrameLoadsProfileAndInvitations) {
    MyAccountPage* page = open();
    ASSERT_NE(page, nullptr);
    waitLoaded();
    EXPECT_EQ(page->header()->nameLabel()->text(), "Mya Thandar");
    EXPECT_EQ(page->header()->sublineLabel()->text(), "Acme Stores");
    EXPECT_FALSE(page->header()->subline()->isHidden());
    EXPECT_EQ(page->header()->avatar()->heroTag(), "avatar_preview_7");
    EXPECT_TRUE(waitFor([&] { return images->requested.contains("https://img.example.com/me.png"); }));
    EXPECT_EQ(page->findChild<InvitationAppBarAction*>()->badgeText(), "1");
    EXPECT_EQ(page->menu()->deviceTile()->statusLabel()->text(), "Not connected");
    screenshot(QStringLiteral("my_account_page.png"));
}

// Each case goes through the static sublineOf and through a real header. An organisation wins even
// when its name is empty, which gives an empty subline. A role alone gives the role name. With
// neither, the result for id 7 is "user7".
TEST_F(MyAccountTab, SublineTable) {
    struct Case {
        const char* label;
        std::string extra;
        QString subline;
    };
    const std::vector<Case> cases = {
        {"organisation with empty name wins",
         R"("organization": {"id": 1, "name": ""}, "role": {"id": 2, "name": "Auditor"})", ""},
        {"role only", R"("role": {"id": 2, "name": "Auditor"})", "Auditor"},
        {"neither", "", "user7"},
    };
    for (const Case& c : cases) {
        ProfileState state;
        state.isLoading = false;
        const json::Json value = json::parse(profileJson(7, "A", c.extra));
        state.user = UserProfile::fromJson(json::ObjectReader(value));
        EXPECT_EQ(ProfileHeaderSection::sublineOf(state), c.subline) << c.label;
        // A header built on its own, outside any page, must hide its subline exactly when the
        // computed text is empty.
        ProfileHeaderSection header({});
        header.setProfile(state);
        EXPECT_EQ(header.subline()->isHidden(), c.subline.isEmpty()) << c.label;
    }
}

// A 500 on the profile leaves no user. The avatar shows the person icon and the hero tag is the
// bare prefix, because there is no id to append. Tapping the avatar still pushes a preview with
// that same tag, holding a placeholder instead of an image.
TEST_F(MyAccountTab, WithoutProfileShowsThePersonIconAndOpensAnEmptyAvatarPage) {
    service.on("GET", "/api/profile", TestService::text(500, ""));
    MyAccountPage* page = open();
    waitLoaded();
    AvatarPreview* avatar = page->header()->avatar();
    EXPECT_TRUE(avatar->showsPersonIcon());
    EXPECT_EQ(avatar->heroTag(), "avatar_preview_");
    EXPECT_EQ(page->header()->nameLabel()->text(), "");
    EXPECT_TRUE(page->header()->subline()->isHidden());
    screenshot(QStringLiteral("my_account_page_no_profile.png"));
    click(avatar);
    auto* preview = qobject_cast<PhotoPreviewPage*>(navigator->topWidget());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->heroTag(), "avatar_preview_");
    EXPECT_NE(preview->findChild<PreviewAvatarPlaceholder*>(), nullptr);
}

// Connects a simulated reader through the device connection notifier. The test clock is advanced
// by 110 ms and drained before the status is read, and the ASSERT confirms the link reached
// connected by then. Disconnecting and advancing 50 ms brings the row back to "Not connected". The
// notifier is disposed at the end.
TEST_F(MyAccountTab, DeviceRowFollowsTheSimulatedReader) {
    MyAccountPage* page = open();
    waitLoaded();
    auto reader = env.bleCentral->addReader();
    auto link = env.container().read(deviceConnectionProvider);
    link->connectToDevice(BleDevice{reader->remoteId(), QStringLiteral("VH88 Reader"), reader});
    env.clock().advance(110ms);
    drain();
    ASSERT_EQ(link->state().connectionStatus, ConnectionStatus::connected);
    EXPECT_EQ(page->menu()->deviceTile()->statusLabel()->text(), "Connected");
    screenshot(QStringLiteral("my_account_page_connected.png"));
    link->disconnectDevice();
    env.clock().advance(50ms);
    drain();
    EXPECT_EQ(page->menu()->deviceTile()->statusLabel()->text(), "Not connected");
    link->dispose();
}

// Logging out needs a confirmation. Cancel, the first action, pops the dialog back to depth 1 and
// sends no POST. After a reply is registered, the second, destructive action closes the dialog and
// logs out. The test ends on LoginPage once the auth state stops loading.
TEST_F(MyAccountTab, LogoutAsksFirst) {
    open();
    waitLoaded();
    click(find<QAbstractButton>(QStringLiteral("logoutTile")));
    auto* dialog = qobject_cast<DialogRoute*>(navigator->topWidget());
    ASSERT_NE(dialog, nullptr);
    screenshot(QStringLiteral("my_account_logout_dialog.png"));
    ASSERT_EQ(dialog->actionButtons().size(), 2);
    EXPECT_TRUE(dialog->actionButtons()[1]->isDestructive());
    click(dialog->actionButtons()[0]);  // Cancel
    EXPECT_EQ(navigator->depth(), 1);
    EXPECT_EQ(countRequests(service, "POST", "/api/logout"), 0);

    // The logout reply is registered only after the cancel check. The zero count above therefore
    // comes from the cancel path alone.
    service.on("POST", "/api/logout", TestService::json(200, envelopeText("success", "bye")));
    click(find<QAbstractButton>(QStringLiteral("logoutTile")));
    dialog = qobject_cast<DialogRoute*>(navigator->topWidget());
    ASSERT_NE(dialog, nullptr);
    click(dialog->actionButtons()[1]);  // Logout
    // The dialog is gone before the request goes out.
    EXPECT_EQ(qobject_cast<DialogRoute*>(navigator->topWidget()), nullptr);
    ASSERT_TRUE(waitFor([&] { return !env.container().read(authProvider)->state().isLoading; }));
    EXPECT_EQ(navigator->topWidget()->property("pageName").toString(), "LoginPage");
}

// At a width of 1000 the content column is held to 760 and centred within 2 px of the viewport's
// middle. The static contentWidth returns 650 unchanged for 650 and caps 1400 at 980.
TEST_F(MyAccountTab, ContentIsLimitedOnWideScreens) {
    MyAccountPage* page = open();
    waitLoaded();
    resize(1000, 720);
    EXPECT_EQ(page->frame()->columnWidget()->width(), 760);
    const QRect column = page->frame()->columnWidget()->geometry();
    EXPECT_NEAR(column.center().x(), page->frame()->scrollArea()->viewport()->width() / 2, 2);
    screenshot(QStringLiteral("my_account_page_wide.png"));
    EXPECT_DOUBLE_EQ(AccountPageFrame::contentWidth(650), 650);
    EXPECT_DOUBLE_EQ(AccountPageFrame::contentWidth(1400), 980);
}

// ---- The avatar page ----

class AvatarPage : public MyAccountTab {
protected:
    // Writes a short non-image payload to new.jpg in the temporary directory and returns its path.
    // Every call rewrites the same file. The upload paths only need a file that can be read.
    QString imagePath() {
        const QString path = dir.filePath(QStringLiteral("new.jpg"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("jpeg bytes");
        return path;
    }
    // Taps the header avatar and returns the pushed preview, or null if something else ends up on
    // top.
    PhotoPreviewPage* openPreview(MyAccountPage* page) {
        click(page->header()->avatar());
        return qobject_cast<PhotoPreviewPage*>(navigator->topWidget());
    }
    // Upload -> source sheet -> the given row.
    void chooseSource(const char* row) {
        // Presses the upload button, asserts that the image source sheet is now under the top
        // widget, and then clicks the row whose object name was given. If the ASSERT fails, only
        // this helper returns early.
        click(find<QAbstractButton>(QStringLiteral("uploadButton")));
        ASSERT_NE(navigator->topWidget()->findChild<ImageSourceSheet*>(), nullptr);
        click(navigator->topWidget()->findChild<QAbstractButton*>(QString::fromLatin1(row)));
    }
    // Temporary directory for picked images; it lives as long as the fixture and is removed with
    // it.
    QTemporaryDir dir;
};

TEST_F(AvatarPage, BlankUrlShowsThePlaceholderWithoutRequest) {
    // The URL is whitespace only, so it counts as blank. The page shows a square placeholder,
    // equal in width and height, and never asks the image loader for anything.
    PhotoPreviewPage page(QStringLiteral("   "), QStringLiteral("avatar_preview_7"), {});
    page.resize(360, 690);
    page.show();
    drain();
    EXPECT_NE(qobject_cast<PreviewAvatarPlaceholder*>(page.imageBox()), nullptr);
    EXPECT_EQ(page.imageBox()->width(), page.imageBox()->height());
    EXPECT_TRUE(images->requested.isEmpty());
}

// An image URL that fails to load keeps the card, not the placeholder. The card waits until it
// reports failure and keeps a width-to-height ratio of about 0.82.
TEST_F(AvatarPage, FailedImageShowsThePlaceholderInTheCard) {
    navigator->push(new PhotoPreviewPage(QStringLiteral("https://img.example.com/broken.png"),
                                         QStringLiteral("avatar_preview_7"), {}));
    drain();
    auto* page = qobject_cast<PhotoPreviewPage*>(navigator->topWidget());
    auto* card = qobject_cast<PreviewImageCard*>(page->imageBox());
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(waitFor([&] { return card->failed(); }));
    EXPECT_NEAR(double(card->width()) / card->height(), 0.82, 0.01);
    screenshot(QStringLiteral("avatar_page_failed_image.png"));
}

TEST_F(AvatarPage, CardWidthIsClamped) {
    // cardWidth clamps the available width: 280 gives the 240 floor and 1000 gives the 320
    // ceiling. The upload button gets the same 240 width as the card on the narrow screen.
    EXPECT_DOUBLE_EQ(PhotoPreviewPage::cardWidth(280), 240);
    EXPECT_DOUBLE_EQ(PhotoPreviewPage::cardWidth(1000), 320);
    navigator->push(new PhotoPreviewPage(QStringLiteral("https://img.example.com/me.png"), QStringLiteral("t"), {}));
    resize(280, 600);
    EXPECT_EQ(find<QWidget>(QStringLiteral("uploadButton"))->width(), 240);
    EXPECT_EQ(qobject_cast<PhotoPreviewPage*>(navigator->topWidget())->imageBox()->width(), 240);
    resize(1000, 720);
    EXPECT_EQ(qobject_cast<PhotoPreviewPage*>(navigator->topWidget())->imageBox()->width(), 320);
}

// Three ways to choose an image without uploading. Closing the sheet never calls the picker. A
// picker that returns nothing, meaning cancelled, shows no toast and sends no upload. A picker
// failure shows its text after "Error: ". After each one, the preview stays on top.
TEST_F(AvatarPage, ClosedSheetOrCancelledPickerChangesNothing) {
    MyAccountPage* tab = open();
    waitLoaded();
    PhotoPreviewPage* page = openPreview(tab);
    ASSERT_NE(page, nullptr);
    // Two image requests are expected: the tab's header avatar and the preview's own image.
    ASSERT_TRUE(waitFor([&] { return images->requested.size() >= 2; }));
    screenshot(QStringLiteral("avatar_page.png"));
    click(find<QAbstractButton>(QStringLiteral("uploadButton")));
    screenshot(QStringLiteral("avatar_source_sheet.png"));
    click(navigator->topWidget()->findChild<QAbstractButton*>(QStringLiteral("imageSourceClose")));
    EXPECT_TRUE(picker->asked.empty());
    EXPECT_EQ(navigator->topWidget(), page);

    picker->picked.reset();  // cancelled
    chooseSource("gallerySource");
    // One picker call for the gallery, asking for at most 1024×1024 pixels at quality 85.
    ASSERT_EQ(picker->asked.size(), 1);
    EXPECT_EQ(picker->asked[0].source, plugins::ImagePicker::Source::Gallery);
    EXPECT_EQ(picker->asked[0].maxSize, QSize(1024, 1024));
    EXPECT_EQ(picker->asked[0].imageQuality, 85);
    EXPECT_EQ(navigator->topWidget(), page);
    EXPECT_TRUE(toasts().isEmpty());
    EXPECT_EQ(countRequests(service, "POST", "/api/profile/avatar"), 0);

    picker->failure = QStringLiteral("No camera available.");
    chooseSource("cameraSource");
    EXPECT_EQ(picker->asked.back().source, plugins::ImagePicker::Source::Camera);
    EXPECT_TRUE(toasts().contains("Error: No camera available.")) << toasts().join('|').toStdString();
}

// A successful upload pops the preview and shows the success toast. It also makes the tab refresh,
// which shows up as a new profile request and a new invitations request, in either order, counted
// against the totals taken before the upload.
TEST_F(AvatarPage, SuccessClosesThePageThenRefreshesTheTab) {
    MyAccountPage* tab = open();
    waitLoaded();
    PhotoPreviewPage* page = openPreview(tab);
    ASSERT_NE(page, nullptr);
    const int fetchesBefore = countRequests(service, "GET", "/api/profile");
    const int loadsBefore = countRequests(service, "GET", "/api/invitations");
    service.enqueue("POST", "/api/profile/avatar",
                    TestService::envelope(R"({"avatar_url": "https://img.example.com/new.png"})"));
    // The picker returns a real file, so the upload reads bytes and sends the request that was
    // queued.
    picker->picked = imagePath();
    chooseSource("gallerySource");
    // The tab's refresh: the profile and the invitations, in either order.
    ASSERT_TRUE(waitFor([&] {
        return countRequests(service, "GET", "/api/invitations") > loadsBefore &&
               countRequests(service, "GET", "/api/profile") > fetchesBefore;
    }));
    EXPECT_EQ(qobject_cast<PhotoPreviewPage*>(navigator->topWidget()), nullptr);
    EXPECT_TRUE(toasts().contains("Avatar uploaded successfully!"));
}

TEST_F(AvatarPage, FailedUploadShowsTheStoredErrorAndStays) {
    // No profile loaded: no request, the fixed text.
    navigator->push(new PhotoPreviewPage(QString(), QStringLiteral("avatar_preview_"), {}));
    drain();
    picker->picked = imagePath();
    chooseSource("gallerySource");
    EXPECT_TRUE(waitFor([&] { return toasts().contains("Failed to upload avatar"); }));
    EXPECT_EQ(countRequests(service, "POST", "/api/profile/avatar"), 0);
    EXPECT_NE(qobject_cast<PhotoPreviewPage*>(navigator->topWidget()), nullptr);

    // With the profile loaded, a 413 that carries an envelope error shows the server's message,
    // and the preview stays on top.
    loadProfile();
    // Passing the toast duration lets the earlier failure toast expire before the camera attempt
    // is checked.
    env.clock().advance(ToastOverlay::kToastDuration);
    service.enqueue("POST", "/api/profile/avatar", TestService::json(413, envelopeText("error", "Image too large")));
    picker->picked = imagePath();
    chooseSource("cameraSource");
    EXPECT_TRUE(waitFor([&] { return toasts().contains("Image too large"); }));
    EXPECT_NE(qobject_cast<PhotoPreviewPage*>(navigator->topWidget()), nullptr);
}

// A picked picture gone before the upload: the holder's own text, no request.
TEST_F(AvatarPage, APickedFileGoneBeforeTheUploadSendsNothing) {
    // The picked file is deleted after it was written but before the upload. The holder cannot
    // read it, so it shows its full retry text and sends no POST.
    navigator->push(new PhotoPreviewPage(QString(), QStringLiteral("avatar_preview_7"), {}));
    drain();
    loadProfile();
    const QString path = imagePath();
    ASSERT_TRUE(QFile::remove(path));
    picker->picked = path;
    chooseSource("gallerySource");
    EXPECT_TRUE(waitFor([&] { return toasts().contains("Failed to upload avatar. Please try again."); }))
        << toasts().join('|').toStdString();
    EXPECT_EQ(countRequests(service, "POST", "/api/profile/avatar"), 0);
    EXPECT_NE(qobject_cast<PhotoPreviewPage*>(navigator->topWidget()), nullptr);
}

}  // namespace
