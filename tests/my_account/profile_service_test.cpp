// The profile holder over the HTTPS test service and the real repository:
// fetch, rename and avatar upload with every failure kind of their tables.
#include <QTemporaryDir>

#include "features/auth/provider/auth_providers.h"
#include "features/my_account/provider/account_providers.h"
#include "my_account/account_test_support.h"

using namespace stocura;
using namespace stocura::testing;

namespace {

// Fixture for the profile holder, backed by the service's HTTPS routes and the real repository.
class ProfileOverService : public AuthFixture {
protected:
    // Reads the provider again on each call, so every use gets the holder the container currently
    // provides.
    std::shared_ptr<ProfileNotifier> profile() { return env.container().read(profileProvider); }

    // A profile with organisation and role, loaded through a fetch.
    void loadUser() {
        // Fetches a profile for user 5 with an organisation and a role, asserts that a user was
        // published, and clears the request log so later counts start at zero.
        service.enqueue("GET", "/api/profile",
                        TestService::envelope(profileJson(5, "Ann Lee",
                                                          R"("organization": {"id": 1, "name": "Acme"},
                                                             "role": {"id": 2, "name": "Auditor"})")));
        runTask(profile()->fetchProfile());
        ASSERT_TRUE(profile()->state().user);
        service.clearRequests();
    }

    // Writes PNG-like bytes to the named file in the temporary directory and returns the path. The
    // upload test compares these exact bytes with the part that was sent.
    QString writeImage(const QString& name) {
        const QString path = dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("\x89PNG fake bytes");
        return path;
    }

    QTemporaryDir dir;
};

// Before any fetch, the holder reports loading, with no user and no error.
TEST_F(ProfileOverService, StartsLoadingWithoutUser) {
    EXPECT_TRUE(profile()->state().isLoading);
    EXPECT_FALSE(profile()->state().user);
    EXPECT_FALSE(profile()->state().error);
}

TEST_F(ProfileOverService, FetchPublishesTheProfileAndKeepsItThroughFailures) {
    loadUser();
    EXPECT_FALSE(profile()->state().isLoading);
    EXPECT_EQ(profile()->state().user->name, "Ann Lee");

    struct Case {
        const char* label;
        ScriptedReply reply;
        const char* error;
    };
    // Each failure kind maps to one error text. An error or success status with no data gives the
    // retrieve text. A non-200 envelope gives its own message. A non-envelope object or an empty
    // body gives the load text. Profile data that cannot be read gives the unexpected-error text.
    // In every case loading ends and the user loaded earlier is kept.
    const std::vector<Case> cases = {
        {"status error, no data", TestService::json(200, envelopeText("error", "nope")),
         "Could not retrieve user profile."},
        {"success without data", TestService::json(200, envelopeText("success", "ok")),
         "Could not retrieve user profile."},
        {"envelope error body", TestService::json(422, envelopeText("error", "Profile locked")), "Profile locked"},
        {"object that is no envelope", TestService::json(500, R"({"message": "m"})"),
         "Failed to load profile. Please try again."},
        {"no body", TestService::text(500, ""), "Failed to load profile. Please try again."},
        {"unreadable profile", TestService::envelope(R"({"id": 1, "name": "X", "username": "x", "user_type": "t"})"),
         "An unexpected error occurred."},
    };
    for (const Case& c : cases) {
        service.enqueue("GET", "/api/profile", c.reply);
        runTask(profile()->fetchProfile());
        const ProfileState& state = profile()->state();
        EXPECT_EQ(state.error, QString::fromUtf8(c.error)) << c.label;
        EXPECT_FALSE(state.isLoading) << c.label;
        ASSERT_TRUE(state.user) << c.label;
        EXPECT_EQ(state.user->name, "Ann Lee") << c.label;
    }
    // The next fetch clears the error while it runs.
    service.enqueue("GET", "/api/profile", TestService::envelope(profileJson(5, "Ann")));
    std::vector<ProfileState> seen;
    // The listener records each published next state. There are exactly two: first a loading state
    // with the error cleared and the old user still present, then the newly fetched user. The
    // subscription is kept in sub for the rest of the test.
    auto sub = profile()->listen([&](const ProfileState&, const ProfileState& next) { seen.push_back(next); });
    runTask(profile()->fetchProfile());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].isLoading);
    EXPECT_FALSE(seen[0].error);
    EXPECT_EQ(seen[0].user->name, "Ann Lee");
    EXPECT_EQ(seen[1].user->name, "Ann");
}

TEST_F(ProfileOverService, RenameTrimsAndSendsOnlyAChange) {
    // Nothing loaded: false and nothing published.
    int published = 0;
    // With no user loaded, both renaming and uploading return false without publishing anything or
    // sending a request.
    auto sub = profile()->listen([&](const ProfileState&, const ProfileState&) { ++published; });
    EXPECT_FALSE(runTask(profile()->updateName(QStringLiteral("Bo"))));
    EXPECT_FALSE(runTask(profile()->uploadAvatar(writeImage("a.png"))));
    EXPECT_EQ(published, 0);
    EXPECT_EQ(service.requestCount(), 0);

    loadUser();
    // A blank name fails locally with its own error. A name equal to the current one after
    // trimming returns true and clears the error, still without a request.
    EXPECT_FALSE(runTask(profile()->updateName(QStringLiteral("   "))));
    EXPECT_EQ(profile()->state().error, "Name cannot be empty.");
    EXPECT_TRUE(runTask(profile()->updateName(QStringLiteral("  Ann Lee  "))));
    EXPECT_FALSE(profile()->state().error);
    EXPECT_EQ(service.requestCount(), 0);

    // The server's refusals, an error status with status 200 and then a 422, show its message and
    // keep the old name. A 500 text body and a 200 non-JSON body both fall back to the generic
    // update text.
    service.enqueue("POST", "/api/profile/update", TestService::json(200, envelopeText("error", "Name taken")));
    EXPECT_FALSE(runTask(profile()->updateName(QStringLiteral("Bo"))));
    EXPECT_EQ(profile()->state().error, "Name taken");
    EXPECT_EQ(profile()->state().user->name, "Ann Lee");

    service.enqueue("POST", "/api/profile/update", TestService::json(422, envelopeText("error", "Too short")));
    EXPECT_FALSE(runTask(profile()->updateName(QStringLiteral("B"))));
    EXPECT_EQ(profile()->state().error, "Too short");
    service.enqueue("POST", "/api/profile/update", TestService::text(500, "oops"));
    EXPECT_FALSE(runTask(profile()->updateName(QStringLiteral("B"))));
    EXPECT_EQ(profile()->state().error, "Failed to update profile. Please try again.");
    service.enqueue("POST", "/api/profile/update", TestService::text(200, "not json"));
    EXPECT_FALSE(runTask(profile()->updateName(QStringLiteral("B"))));
    EXPECT_EQ(profile()->state().error, "Failed to update profile. Please try again.");

    service.clearRequests();
    service.enqueue("POST", "/api/profile/update", TestService::json(200, envelopeText("success", "Updated")));
    // The accepted rename sends only the trimmed name as the JSON body. The local user takes the
    // new name and keeps the organisation, role and email it already had.
    EXPECT_TRUE(runTask(profile()->updateName(QStringLiteral("  Bo Tun "))));
    ASSERT_EQ(service.requestCount(), 1);
    EXPECT_EQ(service.requests()[0].jsonBody().dump(), R"({"name":"Bo Tun"})");
    const ProfileState& state = profile()->state();
    EXPECT_FALSE(state.error);
    EXPECT_EQ(state.user->name, "Bo Tun");
    EXPECT_EQ(state.user->organization->name, "Acme");
    EXPECT_EQ(state.user->role->name, "Auditor");
    EXPECT_EQ(state.user->email, "user5@example.com");
}

TEST_F(ProfileOverService, AvatarUploadStoresTheReturnedUrl) {
    loadUser();
    service.enqueue("POST", "/api/profile/avatar",
                    TestService::envelope(R"({"avatar_url": "https://img.example.com/a.png"})"));
    // The multipart body carries one part named avatar, with the file name exactly as given, space
    // included. The content type image/png comes from the upper-case PNG extension, and the bytes
    // are unchanged. The returned URL replaces the avatar and leaves the other fields as they
    // were.
    EXPECT_TRUE(runTask(profile()->uploadAvatar(writeImage("me photo.PNG"))));
    EXPECT_EQ(profile()->state().user->avatar, "https://img.example.com/a.png");
    EXPECT_EQ(profile()->state().user->role->name, "Auditor");
    ASSERT_EQ(service.requestCount(), 1);
    const auto parts = service.requests()[0].parts();
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].name, "avatar");
    EXPECT_EQ(parts[0].fileName, "me photo.PNG");
    EXPECT_EQ(parts[0].contentType, "image/png");
    EXPECT_EQ(parts[0].data, QByteArray("\x89PNG fake bytes"));

    struct Case {
        const char* label;
        ScriptedReply reply;
        const char* error;
    };
    // Every case returns false and keeps the stored avatar. A success with no usable URL reports
    // the server's message. A refusal reports its message. A malformed data field or URL gives the
    // generic text. A transport error shows its envelope message when there is one, and otherwise
    // the generic text.
    const std::vector<Case> cases = {
        {"success without avatar_url", TestService::json(200, envelopeText("success", "Stored", R"({"x": 1})")),
         "Stored"},
        {"success, url null", TestService::json(200, envelopeText("success", "Stored", R"({"avatar_url": null})")),
         "Stored"},
        {"refused", TestService::json(200, envelopeText("error", "Too large", R"({"avatar_url": "u"})")), "Too large"},
        {"data not an object", TestService::json(200, envelopeText("success", "Stored", R"(["u"])")),
         "Failed to upload avatar. Please try again."},
        {"url not a text", TestService::json(200, envelopeText("success", "Stored", R"({"avatar_url": 4})")),
         "Failed to upload avatar. Please try again."},
        {"transport with envelope", TestService::json(413, envelopeText("error", "File too big")), "File too big"},
        {"transport without body", TestService::text(500, ""), "Failed to upload avatar. Please try again."},
    };
    for (const Case& c : cases) {
        service.enqueue("POST", "/api/profile/avatar", c.reply);
        EXPECT_FALSE(runTask(profile()->uploadAvatar(writeImage("b.jpg")))) << c.label;
        EXPECT_EQ(profile()->state().error, QString::fromUtf8(c.error)) << c.label;
        EXPECT_EQ(profile()->state().user->avatar, "https://img.example.com/a.png") << c.label;
    }

    // An unreadable file sends nothing.
    service.clearRequests();
    // A file that cannot be read fails before any request, with the generic upload text.
    EXPECT_FALSE(runTask(profile()->uploadAvatar(dir.filePath("missing.png"))));
    EXPECT_EQ(profile()->state().error, "Failed to upload avatar. Please try again.");
    EXPECT_EQ(service.requestCount(), 0);
}

TEST_F(ProfileOverService, RepositoryGivesAProfileOnlyForSuccessWithData) {
    const auto repository = env.container().read(authRepositoryProvider);
    // The status is compared as written, so "Success" with data still gives no profile, while the
    // plain envelope does.
    service.enqueue("GET", "/api/profile", TestService::json(200, envelopeText("Success", "ok", profileJson(1, "A"))));
    EXPECT_FALSE(runTask(repository->getProfile()));
    service.enqueue("GET", "/api/profile", TestService::envelope(profileJson(1, "A")));
    EXPECT_EQ(runTask(repository->getProfile())->name, "A");
    // Windows and POSIX paths give the same part name.
    const QString windowsStyle = dir.filePath(QStringLiteral("C:\\Users\\a\\me.png"));
    {
        QFile file(windowsStyle);
        file.open(QIODevice::WriteOnly);
        file.write("x");
    }
    service.enqueue("POST", "/api/profile/avatar", TestService::json(200, envelopeText("error", "no")));
    const auto reply = runTask(repository->uploadAvatar(windowsStyle));
    // An error status is still returned as a reply with that status, and the request it sent can
    // be inspected.
    EXPECT_EQ(reply.response.status, "error");
    EXPECT_EQ(service.requests().back().parts().at(0).fileName, "me.png");
}

}  // namespace
