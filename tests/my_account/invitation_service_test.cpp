// Invitations over the HTTPS test service: list shapes, the transport error
// table, acceptance (and a refusal that must not read as accepted).
#include "core/error/api_exception.h"
#include "features/my_account/provider/account_providers.h"
#include "my_account/account_test_support.h"

using namespace stocura;
using namespace stocura::testing;

namespace {

class InvitationsOverService : public AuthFixture {
protected:
    std::shared_ptr<InvitationNotifier> invitations() { return env.container().read(invitationProvider); }
    std::shared_ptr<account::InvitationRepository> repository() {
        return env.container().read(invitationRepositoryProvider);
    }
    // Loads two invitations with distinct tokens, giving the acceptance cases a list to check
    // against.
    void loadTwo() {
        service.enqueue(
            "GET", "/api/invitations",
            TestService::envelope("[" + invitationJson(1, "tok-a") + ", " + invitationJson(2, "tok-b") + "]"));
        runTask(invitations()->load(false));
        ASSERT_EQ(invitations()->state().invitations.size(), 2u);
    }
};

TEST_F(InvitationsOverService, ListDataOfAnotherShapeGivesAnEmptyList) {
    // Object data, missing data, and an error status inside a 200 reply all yield an empty list
    // without throwing.
    for (const std::string& body : {envelopeText("success", "ok", R"({"id": 1})"), envelopeText("success", "ok"),
                                    envelopeText("error", "ignored", "[]")}) {
        service.enqueue("GET", "/api/invitations", TestService::json(200, body));
        EXPECT_TRUE(runTask(repository()->fetchInvitations()).empty()) << body;
    }
}

TEST_F(InvitationsOverService, TransportErrorsBecomeApiExceptions) {
    struct Case {
        const char* label;
        ScriptedReply reply;
        QString message;
        std::optional<int> status;
        std::optional<QString> code;
    };
    // A string code is kept and a numeric one is dropped. A message and code at the top level are
    // read without the response wrapper. An object with no message falls back to the generic text.
    const std::vector<Case> cases = {
        {"envelope with code",
         TestService::json(404, R"({"response": {"status": "error", "message": "Gone", "code": "E404"}})"), "Gone", 404,
         QStringLiteral("E404")},
        {"numeric code dropped",
         TestService::json(404, R"({"response": {"status": "error", "message": "Gone", "code": 7}})"), "Gone", 404,
         std::nullopt},
        {"top-level message", TestService::json(400, R"({"message": "Bad", "code": "B1"})"), "Bad", 400,
         QStringLiteral("B1")},
        {"object without message", TestService::json(500, R"({"errors": []})"), "Request failed", 500, std::nullopt},
    };
    // Reaching ADD_FAILURE means fetchInvitations returned instead of throwing, which fails the
    // case.
    for (const Case& c : cases) {
        service.enqueue("GET", "/api/invitations", c.reply);
        try {
            runTask(repository()->fetchInvitations());
            ADD_FAILURE() << c.label;
        } catch (const ApiException& e) {
            EXPECT_EQ(e.message(), c.message) << c.label;
            EXPECT_EQ(e.statusCode(), c.status) << c.label;
            EXPECT_EQ(e.code(), c.code) << c.label;
        }
    }
    // A text or list body gives the client's own description.
    for (const ScriptedReply& reply : {TestService::text(500, "down"), TestService::json(500, R"(["a"])")}) {
        service.enqueue("GET", "/api/invitations", reply);
        try {
            runTask(repository()->fetchInvitations());
            ADD_FAILURE();
        } catch (const ApiException& e) {
            EXPECT_EQ(e.statusCode(), 500);
            EXPECT_FALSE(e.message().isEmpty());
            EXPECT_NE(e.message(), "Request failed");
            EXPECT_FALSE(e.code());
        }
    }
}

TEST_F(InvitationsOverService, FirstRefreshLoadsThenRefreshesAndAFailedLoadKeepsTheList) {
    std::vector<InvitationState> seen;
    auto sub =
        invitations()->listen([&](const InvitationState&, const InvitationState& next) { seen.push_back(next); });
    // With nothing loaded, refresh behaves as a first load: the first emitted state shows loading,
    // not refreshing.
    service.enqueue("GET", "/api/invitations", TestService::envelope("[" + invitationJson(1, "tok-a") + "]"));
    runTask(invitations()->refresh());
    ASSERT_GE(seen.size(), 2u);
    EXPECT_TRUE(seen[0].isLoading);
    EXPECT_FALSE(seen[0].isRefreshing);
    EXPECT_TRUE(seen.back().hasLoaded);

    seen.clear();
    // The second invitation lacks invited_by, so the whole reply fails and the error names that
    // field; the one invitation loaded before is kept.
    service.enqueue("GET", "/api/invitations",
                    TestService::envelope("[" + invitationJson(1, "tok-a") +
                                          R"(, {"id": 2, "token": "t", "organization": {"id": 1, "name": "O"},
                                               "role": {"id": 1, "name": "R"}, "expires_at": "x"}])"));
    runTask(invitations()->refresh());
    EXPECT_FALSE(seen[0].isLoading);
    EXPECT_TRUE(seen[0].isRefreshing);
    const InvitationState& state = invitations()->state();
    // After the failed parse the refresh flag is cleared and hasLoaded stays set, so the state
    // still counts as loaded with its earlier list.
    ASSERT_TRUE(state.error);
    EXPECT_TRUE(state.error->contains("invited_by")) << state.error->toStdString();
    EXPECT_EQ(state.invitations.size(), 1u);
    EXPECT_FALSE(state.isRefreshing);
    EXPECT_TRUE(state.hasLoaded);
}

TEST_F(InvitationsOverService, AcceptanceRemovesEveryMatchingTokenAndFetchesTheProfile) {
    // Token tok-a appears twice; accepting it must remove both entries and leave only tok-b.
    service.enqueue("GET", "/api/invitations",
                    TestService::envelope("[" + invitationJson(1, "tok-a") + ", " + invitationJson(2, "tok-b") + ", " +
                                          invitationJson(3, "tok-a") + "]"));
    runTask(invitations()->load(false));
    service.on("GET", "/api/profile",
               TestService::envelope(profileJson(5, "Ann", R"("organization": {"id": 11, "name": "Acme Stores"})")));
    service.enqueue(
        "POST", "/api/invitations/tok-a/accept",
        TestService::json(200, envelopeText("success", "", R"({"organization": {"id": 11, "name": "Acme Stores"}})")));
    // An empty success message becomes the default text. Acceptance also triggers a profile fetch,
    // and its organization then shows in the profile holder.
    EXPECT_EQ(runTask(invitations()->acceptInvitation(QStringLiteral("tok-a"))), "Invitation accepted successfully.");
    const InvitationState& state = invitations()->state();
    ASSERT_EQ(state.invitations.size(), 1u);
    EXPECT_EQ(state.invitations[0].token, "tok-b");
    EXPECT_FALSE(state.acceptingToken);
    EXPECT_EQ(env.container().read(profileProvider)->state().user->organization->name, "Acme Stores");

    // Without a loaded list the acceptance still marks the list as loaded.
    invitations()->reset();
    // After reset the acceptance still succeeds, returns the server's own message and sets
    // hasLoaded.
    service.enqueue("POST", "/api/invitations/tok-c/accept",
                    TestService::json(200, envelopeText("success", "Welcome!")));
    EXPECT_EQ(runTask(invitations()->acceptInvitation(QStringLiteral("tok-c"))), "Welcome!");
    EXPECT_TRUE(invitations()->state().hasLoaded);
}

// The server decodes the path: the token arrives whole, slash and space included.
TEST_F(InvitationsOverService, TokenArrivesWholeInThePath) {
    // Every request gets the same success reply, so only the recorded path matters.
    service.setHandler([](const RecordedRequest&) { return TestService::json(200, envelopeText("success", "ok")); });
    runTask(invitations()->acceptInvitation(QStringLiteral("a/b c")));
    bool sawAccept = false;
    // Only the accept call is a POST, so each POST seen must carry the token exactly as given.
    for (const auto& request : service.requests())
        if (request.method == "POST") {
            sawAccept = true;
            EXPECT_EQ(request.path, "/api/invitations/a/b c/accept");
        }
    EXPECT_TRUE(sawAccept);
}

TEST_F(InvitationsOverService, RefusedOrFailedAcceptanceKeepsTheInvitationAndRaises) {
    loadTwo();
    struct Case {
        const char* label;
        ScriptedReply reply;
        QString message;
        std::optional<QString> code;
    };
    // The cases are a 200 with an error status and a code, a 200 with a failed status and an empty
    // message, and a 403 envelope. The empty message falls back to a default, and only the first
    // case keeps a code.
    const std::vector<Case> cases = {
        {"refused with message",
         TestService::json(200,
                           R"({"response": {"status": "error", "message": "Invitation expired", "code": "EXPIRED"}})"),
         "Invitation expired", QStringLiteral("EXPIRED")},
        {"refused without message", TestService::json(200, envelopeText("failed", "")),
         "Failed to accept invitation. Please try again.", std::nullopt},
        {"transport error", TestService::json(403, envelopeText("error", "Not for you")), "Not for you", std::nullopt},
    };
    for (const Case& c : cases) {
        // Clearing the recorded requests makes the count below cover just this case's post.
        service.clearRequests();
        service.enqueue("POST", "/api/invitations/tok-a/accept", c.reply);
        try {
            // The same token is retried in each case, which relies on every failure leaving it in
            // the list.
            runTask(invitations()->acceptInvitation(QStringLiteral("tok-a")));
            ADD_FAILURE() << c.label;
        } catch (const ApiException& e) {
            EXPECT_EQ(e.message(), c.message) << c.label;
            EXPECT_EQ(e.code(), c.code) << c.label;
        }
        const InvitationState& state = invitations()->state();
        // Each failure also lands in the holder's error, leaves both invitations in place and
        // clears the accepting token.
        EXPECT_EQ(state.error, c.message) << c.label;
        EXPECT_EQ(state.invitations.size(), 2u) << c.label;
        EXPECT_FALSE(state.acceptingToken) << c.label;
        // No profile fetch follows a refusal.
        EXPECT_EQ(service.requestCount(), 1) << c.label;
    }
}

}  // namespace
