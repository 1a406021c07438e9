// The profile and the invitations belong to the signed-in user: sign-out
// puts both back to their first state, and replies to requests made before
// it are dropped, so the next user never sees the previous user's data.
#include "core/session/user_scope.h"
#include "features/auth/provider/auth_providers.h"
#include "features/my_account/provider/account_providers.h"
#include "my_account/account_test_support.h"

using namespace stocura;
using namespace stocura::testing;

namespace {

// Each test starts signed in as user A with a loaded profile and one invitation, then signs out
// through the real auth provider and checks what the former user's late replies can still change.
class SignOutReset : public AuthFixture {
protected:
    // Both helpers read the container on every call, so no notifier is held by the fixture across
    // sign-out.
    std::shared_ptr<ProfileNotifier> profile() { return env.container().read(profileProvider); }
    std::shared_ptr<InvitationNotifier> invitations() { return env.container().read(invitationProvider); }

    // The service hands out queued replies by method and path; the ASSERTs stop the test early if
    // A's data never loaded, because every later equality check would pass trivially on empty
    // states.
    void loadUserA() {
        service.enqueue(
            "GET", "/api/profile",
            TestService::envelope(profileJson(1, "User A", R"("organization": {"id": 1, "name": "A Org"})")));
        service.enqueue("GET", "/api/invitations", TestService::envelope("[" + invitationJson(1, "a-token") + "]"));
        runTask(profile()->fetchProfile());
        runTask(invitations()->load(false));
        ASSERT_EQ(profile()->state().user->name, "User A");
        ASSERT_EQ(invitations()->state().invitations.size(), 1u);
    }
    void signOut() {
        service.enqueue("POST", "/api/logout", TestService::json(200, envelopeText("success", "bye")));
        runTask(env.container().read(authProvider)->logout());
    }
};

TEST_F(SignOutReset, LateRepliesOfTheFormerUserAreDropped) {
    loadUserA();
    // One gate holds all three replies below, so each request reaches the service but none is
    // answered until release().
    const auto gate = std::make_shared<ReplyGate>();
    service.enqueue("GET", "/api/profile", TestService::envelope(profileJson(1, "User A again")).heldBy(gate));
    service.enqueue("GET", "/api/invitations",
                    TestService::envelope("[" + invitationJson(2, "a-late") + "]").heldBy(gate));
    service.enqueue("POST", "/api/profile/update", TestService::json(200, envelopeText("success", "ok")).heldBy(gate));
    auto fetch = profile()->fetchProfile();
    auto load = invitations()->refresh();
    auto rename = profile()->updateName(QStringLiteral("Renamed A"));
    // Five requests are two from loadUserA plus the fetch, refresh and rename just started, so
    // sign-out happens with all three in flight.
    ASSERT_TRUE(service.waitForRequests(5));

    signOut();
    EXPECT_EQ(profile()->state(), ProfileState{});
    EXPECT_EQ(invitations()->state(), InvitationState{});

    // Released only after sign-out, the replies arrive late; each task is run to its end so its
    // effects, if any, would be visible in the checks below.
    gate->release();
    runTask(std::move(fetch));
    runTask(std::move(load));
    // The rename reports false even though its reply says success, because it was started before
    // sign-out.
    EXPECT_FALSE(runTask(std::move(rename)));
    EXPECT_EQ(profile()->state(), ProfileState{});
    EXPECT_EQ(invitations()->state(), InvitationState{});

    // User B's first fetch fails: nothing of A shows.
    service.enqueue("GET", "/api/profile", TestService::text(500, ""));
    // Only the 500 reply is queued for this fetch, so state must show the load error and no user.
    runTask(profile()->fetchProfile());
    EXPECT_FALSE(profile()->state().user);
    EXPECT_EQ(profile()->state().error, "Failed to load profile. Please try again.");
}

TEST_F(SignOutReset, AnAcceptanceStartedBeforeSignOutPublishesNothing) {
    loadUserA();
    const auto gate = std::make_shared<ReplyGate>();
    service.enqueue("POST", "/api/invitations/a-token/accept",
                    TestService::json(200, envelopeText("success", "Joined")).heldBy(gate));
    auto accept = invitations()->acceptInvitation(QStringLiteral("a-token"));
    // Three requests are loadUserA's two plus the acceptance, which is held at the gate until
    // after sign-out.
    ASSERT_TRUE(service.waitForRequests(3));
    signOut();
    gate->release();
    runTask(std::move(accept));
    EXPECT_EQ(invitations()->state(), InvitationState{});
    EXPECT_EQ(profile()->state(), ProfileState{});
    // No profile fetch was started for the former user.
    int profileFetches = 0;
    // Only loadUserA's fetch should be recorded, so a count above one means the late acceptance
    // led to another profile request.
    for (const auto& request : service.requests())
        if (request.method == "GET" && request.path == "/api/profile") ++profileFetches;
    EXPECT_EQ(profileFetches, 1);
}

}  // namespace
