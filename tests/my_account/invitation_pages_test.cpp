// The invitation page, its section's four cases, the app-bar badge and the
// expiry texts (in a fixed time zone).
#include <QAbstractButton>
#include <QPushButton>
#include <QWindow>

#include <cstdlib>
#include <ctime>

#include "core/port/route_names.h"
#include "core/widget/custom_button.h"
#include "core/widget/refresh_indicator.h"
#include "features/my_account/ui/pages/invitation_page.h"
#include "features/my_account/ui/widgets/account_page_frame.h"
#include "features/my_account/ui/widgets/invitation_app_bar_action.h"
#include "features/my_account/ui/widgets/invitation_expiry.h"
#include "features/my_account/ui/widgets/invitation_section.h"
#include "my_account/account_pages_fixture.h"

using namespace stocura;
using namespace stocura::account;
using namespace stocura::testing;

namespace {

// Yangon is UTC+06:30 all year: offsets and conversions are fixed.
class FixedTimeZone {
public:
    // Saves the current TZ value, then points the process at a fixed zone; tzset makes the C
    // library reread TZ, so local-time conversions use it at once.
    FixedTimeZone() : old_(qgetenv("TZ")) {
        qputenv("TZ", "Asia/Yangon");
        tzset();
    }
    // Restores the saved TZ, or removes it when the saved value is empty, and calls tzset again so
    // later tests see the original zone.
    ~FixedTimeZone() {
        if (old_.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", old_);
        tzset();
    }

private:
    QByteArray old_;
};

TEST(InvitationExpiry, ReadsLocalAndUtcTimes) {
    FixedTimeZone zone;
    // Worked conversions in the fixed +06:30 zone. A time without a zone is taken as local, so
    // 09:30:00 stays 09:30 AM. 03:00Z plus 6:30 gives 09:30 AM. 05:00+02:00 is 03:00 UTC, which is
    // again 09:30 AM.
    EXPECT_EQ(formatExpiresAt("2025-01-05 09:30:00"), "05 Jan 2025, 09:30 AM");
    // A T separator without seconds is accepted, and 21:05 prints in twelve-hour form as 09:05 PM.
    EXPECT_EQ(formatExpiresAt("2025-01-05T21:05"), "05 Jan 2025, 09:05 PM");
    EXPECT_EQ(formatExpiresAt("2025-01-05T03:00:00Z"), "05 Jan 2025, 09:30 AM");
    EXPECT_EQ(formatExpiresAt("2025-01-05T03:00:00.123456Z"), "05 Jan 2025, 09:30 AM");
    EXPECT_EQ(formatExpiresAt("2025-01-05T05:00:00+02:00"), "05 Jan 2025, 09:30 AM");
    EXPECT_EQ(formatExpiresAt("2025-01-05"), "05 Jan 2025, 12:00 AM");
    // Text that does not parse, including an empty string and month 13, is returned unchanged and
    // is not treated as expired.
    for (const char* bad : {"", "soon", "2025-13-01 10:00", "05/01/2025"}) {
        EXPECT_EQ(formatExpiresAt(bad), bad);
        EXPECT_FALSE(isExpired(bad));
    }
    // These are two local times, one minute either side of the expiry. The UTC form is converted
    // first, so it gives the same result as its local equivalent.
    const QDateTime before = QDateTime(QDate(2025, 1, 5), QTime(9, 29), Qt::LocalTime);
    const QDateTime after = QDateTime(QDate(2025, 1, 5), QTime(9, 31), Qt::LocalTime);
    EXPECT_FALSE(isExpired("2025-01-05 09:30:00", before));
    EXPECT_TRUE(isExpired("2025-01-05 09:30:00", after));
    EXPECT_TRUE(isExpired("2025-01-05T03:00:00Z", after));
}

TEST(InvitationBadge, Texts) {
    // Zero gives no badge text, counts up to 99 are shown as they are, and larger counts cap at
    // 99+.
    EXPECT_EQ(InvitationAppBarAction::badgeTextFor(0), "");
    EXPECT_EQ(InvitationAppBarAction::badgeTextFor(99), "99");
    EXPECT_EQ(InvitationAppBarAction::badgeTextFor(100), "99+");
}

class InvitationScreens : public AccountPages {
protected:
    std::shared_ptr<InvitationNotifier> holder() { return env.container().read(invitationProvider); }
    InvitationPage* open() {
        navigator->pushNamed(QString::fromLatin1(Routes::kAccountInvitations));
        drain();
        return qobject_cast<InvitationPage*>(navigator->topWidget());
    }
    // Counts only list requests, so profile fetches and accept posts in the same test do not
    // disturb the check.
    int listRequests() const {
        int n = 0;
        for (const auto& r : service.requests())
            if (r.path == "/api/invitations") ++n;
        return n;
    }
    // Builds a JSON array of count invitations with tokens t1, t2 and so on; a count of 0 gives an
    // empty array.
    static std::string list(int count) {
        std::string out = "[";
        for (int i = 0; i < count; ++i) out += (i ? ", " : "") + invitationJson(i + 1, "t" + std::to_string(i + 1));
        return out + "]";
    }
};

TEST_F(InvitationScreens, FourCasesAndTryAgain) {
    // The gate holds the first error reply, so the loading view can be seen before the reply
    // arrives.
    const auto gate = std::make_shared<ReplyGate>();
    service.enqueue("GET", "/api/invitations",
                    TestService::json(500, envelopeText("error", "Server is busy")).heldBy(gate));
    InvitationPage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return holder()->state().isLoading; }));
    EXPECT_EQ(page->section()->view(), InvitationSection::View::loading);
    screenshot(QStringLiteral("invitations_loading.png"));
    gate->release();
    ASSERT_TRUE(waitFor([&] { return page->section()->view() == InvitationSection::View::message; }));
    screenshot(QStringLiteral("invitations_error.png"));

    // The retry reply is held as well, so the view can be checked before any retry data arrives.
    const auto second = std::make_shared<ReplyGate>();
    service.enqueue("GET", "/api/invitations", TestService::envelope("[]").heldBy(second));
    click(page->findChild<QPushButton*>(QStringLiteral("tryAgainButton")));
    // The error is cleared and the list still empty: the empty view.
    EXPECT_EQ(page->section()->view(), InvitationSection::View::empty);
    second->release();
    ASSERT_TRUE(waitFor([&] { return !holder()->state().isRefreshing; }));
    EXPECT_EQ(page->section()->view(), InvitationSection::View::empty);
    screenshot(QStringLiteral("invitations_empty.png"));

    // One invitation has a past expiry, and one has a blank expiry and a mixed-script
    // organization, so the list is photographed with both.
    service.enqueue("GET", "/api/invitations",
                    TestService::envelope("[" + invitationJson(1, "t1", "2020-01-01 08:00:00") + ", " +
                                          invitationJson(2, "t2", "", "ကုမ္ပဏီ Myanmar") + "]"));
    runTask(holder()->refresh());
    drain();
    EXPECT_EQ(page->section()->view(), InvitationSection::View::list);
    ASSERT_EQ(page->section()->tiles().size(), 2);
    screenshot(QStringLiteral("invitations_list.png"));

    // A failed refresh keeps the list and shows no error.
    service.enqueue("GET", "/api/invitations", TestService::text(500, ""));
    runTask(holder()->refresh());
    drain();
    EXPECT_EQ(page->section()->view(), InvitationSection::View::list);
}

TEST_F(InvitationScreens, ExpiryLooks) {
    FixedTimeZone zone;
    service.enqueue("GET", "/api/invitations",
                    TestService::envelope("[" + invitationJson(1, "past", "2025-01-05 09:30:00") + ", " +
                                          invitationJson(2, "blank", "") + ", " +
                                          invitationJson(3, "future", "2099-01-05T03:00:00Z") + "]"));
    InvitationPage* page = open();
    ASSERT_TRUE(waitFor([&] { return page->section()->view() == InvitationSection::View::list; }));
    const auto tile = [&](const char* token) {
        return page->findChild<InvitationTile*>(QStringLiteral("invitationTile_") + token);
    };
    EXPECT_EQ(tile("past")->expiresLabel()->text(), "05 Jan 2025, 09:30 AM");
    EXPECT_TRUE(tile("past")->expiresInRed());
    EXPECT_TRUE(tile("past")->acceptButton()->hasOnPressed());  // the service decides
    // A blank expiry prints nothing and is not red. The future UTC time converts to local: 03:00
    // plus 6:30 gives 09:30 AM.
    EXPECT_EQ(tile("blank")->expiresLabel()->text(), "");
    EXPECT_FALSE(tile("blank")->expiresInRed());
    EXPECT_EQ(tile("future")->expiresLabel()->text(), "05 Jan 2099, 09:30 AM");
    EXPECT_FALSE(tile("future")->expiresInRed());
}

TEST_F(InvitationScreens, SecondOpeningSendsNothing) {
    // service.on answers every list request, so a second fetch would succeed and show up in
    // listRequests.
    service.on("GET", "/api/invitations", TestService::envelope(list(2)));
    open();
    ASSERT_TRUE(waitFor([&] { return holder()->state().hasLoaded; }));
    EXPECT_EQ(listRequests(), 1);
    navigator->pop();
    drain();
    InvitationPage* again = open();
    drain();
    EXPECT_EQ(again->section()->view(), InvitationSection::View::list);
    EXPECT_EQ(listRequests(), 1);
    // A pull loads again.
    again->frame()->refreshIndicator()->refresh();
    // The pull sends exactly one more list request, and the wait lasts until that refresh ends.
    ASSERT_TRUE(waitFor([&] { return listRequests() == 2 && !holder()->state().isRefreshing; }));
}

TEST_F(InvitationScreens, AcceptShowsTheMessageOrTheRefusal) {
    service.on("GET", "/api/invitations", TestService::envelope(list(2)));
    service.on("GET", "/api/profile",
               TestService::envelope(profileJson(7, "Mya", R"("organization": {"id": 11, "name": "Acme Stores"})")));
    InvitationPage* page = open();
    ASSERT_TRUE(waitFor([&] { return page->section()->view() == InvitationSection::View::list; }));

    const auto gate = std::make_shared<ReplyGate>();
    // A refusal arrives with HTTP 200 and an error status in the envelope; the gate holds it so
    // the accepting state can be seen.
    service.enqueue(
        "POST", "/api/invitations/t1/accept",
        TestService::json(200, R"({"response": {"status": "error", "message": "Invitation expired"}})").heldBy(gate));
    // While t1 is being accepted, only its button is disabled; the other tile can still be
    // pressed.
    click(page->findChild<InvitationTile*>(QStringLiteral("invitationTile_t1"))->acceptButton());
    auto* accepting = page->findChild<InvitationTile*>(QStringLiteral("invitationTile_t1"));
    EXPECT_FALSE(accepting->acceptButton()->hasOnPressed());
    EXPECT_TRUE(page->findChild<InvitationTile*>(QStringLiteral("invitationTile_t2"))->acceptButton()->hasOnPressed());
    screenshot(QStringLiteral("invitations_accepting.png"));
    gate->release();
    // After the refusal both tiles remain, t1 can be pressed again, and the snack bar shows the
    // envelope message.
    ASSERT_TRUE(waitFor([&] { return !holder()->state().acceptingToken; }));
    EXPECT_EQ(snackBar(), "Invitation expired");
    EXPECT_EQ(page->section()->tiles().size(), 2);
    EXPECT_TRUE(page->findChild<InvitationTile*>(QStringLiteral("invitationTile_t1"))->acceptButton()->hasOnPressed());
    // Advancing the clock by the snack bar's duration clears the refusal message, so the next
    // message can be read on its own.
    env.clock().advance(SnackBarHost::kDuration);
    drain();

    // An empty success message falls back to a default text. The accepted tile is removed, and the
    // profile is fetched again with the new organization.
    service.enqueue("POST", "/api/invitations/t1/accept", TestService::json(200, envelopeText("success", "")));
    click(page->findChild<InvitationTile*>(QStringLiteral("invitationTile_t1"))->acceptButton());
    ASSERT_TRUE(waitFor([&] { return page->section()->tiles().size() == 1; }));
    EXPECT_EQ(snackBar(), "Invitation accepted successfully.");
    EXPECT_EQ(env.container().read(profileProvider)->state().user->organization->name, "Acme Stores");
}

// With the keyboard alone: Tab to "Accept", Enter. The list is drawn again
// without the button that had the focus, and the back keys still leave.
TEST_F(InvitationScreens, BackKeysLeaveAfterAnAcceptFromTheKeyboard) {
    service.on("GET", "/api/invitations", TestService::envelope(list(2)));
    service.on("GET", "/api/profile", TestService::envelope(profileJson(7, "Mya")));
    const struct {
        const char* token;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {{"t1", Qt::Key_Escape, Qt::NoModifier}, {"t2", Qt::Key_Left, Qt::AltModifier}};
    QWindow* window = rootWidget->windowHandle();
    const auto focusName = [] {
        QWidget* focused = QApplication::focusWidget();
        return focused ? focused->objectName() : QString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token);
        // A plain page below the invitations gives the back key a known page to land on.
        auto* below = new QWidget();
        below->setObjectName(QStringLiteral("BelowPage"));
        navigator->push(below);
        InvitationPage* page = open();
        ASSERT_TRUE(waitFor([&] { return page->section()->view() == InvitationSection::View::list; }));
        service.on("POST", QStringLiteral("/api/invitations/%1/accept").arg(c.token),
                   TestService::json(200, envelopeText("success", "Invitation accepted.")));
        // Tab moves focus through the page, up to twelve times, until an accept button has it.
        for (int i = 0; i < 12 && focusName() != "acceptButton"; ++i) {
            QTest::keyClick(window, Qt::Key_Tab);
            drain();
        }
        ASSERT_EQ(focusName(), "acceptButton");
        // The holder keeps its list between openings. In the second pass, t1 was accepted in the
        // first pass and is gone, so t2 holds the first accept button.
        ASSERT_TRUE(page->findChild<InvitationTile*>(QStringLiteral("invitationTile_") + c.token)
                        ->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(window, Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] { return !holder()->state().acceptingToken && snackBar() == "Invitation accepted."; }));
        // The back key must still work, even though the focused button left along with its removed
        // tile.
        QTest::keyClick(window, c.key, c.modifiers);
        drain();
        EXPECT_EQ(topName(), "BelowPage");
        navigator->popUntil(isFirstRoute());
        drain();
        env.clock().advance(SnackBarHost::kDuration);
        drain();
    }
}

TEST_F(InvitationScreens, BadgeFollowsTheCount) {
    // The badge reads the holder's count. It is empty before anything loads, then shows 99, 99+
    // and empty again as each refresh replaces the list.
    InvitationAppBarAction action(holder());
    EXPECT_EQ(action.badgeText(), "");
    for (const auto& [count, text] : std::vector<std::pair<int, QString>>{{99, "99"}, {100, "99+"}, {0, ""}}) {
        service.enqueue("GET", "/api/invitations", TestService::envelope(list(count)));
        runTask(holder()->refresh());
        EXPECT_EQ(action.badgeText(), text) << count;
    }
}

}  // namespace
