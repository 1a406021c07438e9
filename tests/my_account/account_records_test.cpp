// The account-side records read from JSON text: strict where the service
// must send a key, forgiving where the catalogue may leave one out.
#include <gtest/gtest.h>

#include "features/my_account/data/models/account_invitation.h"
#include "features/my_account/data/models/compatible_reader.h"
#include "features/my_account/data/models/user_profile.h"
#include "support/qt_printers.h"

using namespace stocura;
using namespace stocura::account;

namespace {

// Parses the text and hands the resulting object to the record's fromJson through an ObjectReader,
// so both parse and read errors reach the test as thrown exceptions.
template <class R>
R read(const char* text) {
    const json::Json value = json::parse(text);
    return R::fromJson(json::ObjectReader(value));
}

// Numbers are cut to integers: 7.9 reads as 7 and 4.2 as 4. Null or missing optional keys (avatar,
// provider, organization, role) read as absent, and an unknown key such as extra is ignored.
TEST(UserProfileRecord, ReadsNumbersAsIntegersAndNullsAsAbsent) {
    const auto profile = read<UserProfile>(
        R"({"id": 7.9, "name": "Ann", "email": "a@x.io", "username": "ann", "user_type": "owner",
            "avatar": null, "organization": null, "extra": [1, 2]})");
    EXPECT_EQ(profile.id, 7);
    EXPECT_EQ(profile.name, "Ann");
    EXPECT_FALSE(profile.avatar);
    EXPECT_FALSE(profile.provider);
    EXPECT_FALSE(profile.organization);
    EXPECT_FALSE(profile.role);

    const auto full = read<UserProfile>(
        R"({"id": 3, "name": "B", "email": "b@x.io", "username": "b", "user_type": "member", "avatar": "https://i/a.png",
            "provider": "email", "organization": {"id": 4.2, "name": "Org"}, "role": {"id": 5, "name": "Auditor"}})");
    EXPECT_EQ(full.organization, (Organization{4, "Org"}));
    EXPECT_EQ(full.role, (Role{5, "Auditor"}));
    // Written back in the order of the table, nested records through their writers.
    EXPECT_EQ(full.toJson().dump(),
              R"({"id":3,"name":"B","email":"b@x.io","username":"b","user_type":"member","avatar":"https://i/a.png",)"
              R"("provider":"email","organization":{"id":4,"name":"Org"},"role":{"id":5,"name":"Auditor"}})");
    // Reading the written text back gives an equal record, so toJson and fromJson agree on every
    // field set here.
    EXPECT_EQ(read<UserProfile>(full.toJson().dump().c_str()), full);
}

// Each case either lacks a required key or gives a key the wrong type. Optional keys must still
// have their type when present, as the avatar, organization and role cases show; the role case is
// missing the role's name.
TEST(UserProfileRecord, FailsOnAMissingOrMistypedKey) {
    const char* cases[] = {
        R"({"id": 1, "name": "A", "username": "a", "user_type": "t"})",                  // no e-mail
        R"({"id": 1, "name": 42, "email": "e", "username": "a", "user_type": "t"})",     // numeric name
        R"({"id": "1", "name": "A", "email": "e", "username": "a", "user_type": "t"})",  // text id
        R"({"id": 1, "name": "A", "email": "e", "username": "a", "user_type": "t", "avatar": 5})",
        R"({"id": 1, "name": "A", "email": "e", "username": "a", "user_type": "t", "organization": "Org"})",
        R"({"id": 1, "name": "A", "email": "e", "username": "a", "user_type": "t", "role": {"id": 1}})",
    };
    for (const char* text : cases) EXPECT_THROW(read<UserProfile>(text), json::JsonReadError) << text;
}

TEST(AccountInvitationRecord, ReadsEveryRequiredKeyAndFailsWithoutOne) {
    const auto invitation = read<AccountInvitation>(
        R"({"id": 9, "token": "t-1", "organization": {"id": 1, "name": "Org"}, "role": {"id": 2, "name": "Auditor"},
            "invited_by": {"id": 3, "name": "Bo", "email": "bo@x.io"}, "expires_at": "2025-01-05 09:30:00"})");
    EXPECT_EQ(invitation.token, "t-1");
    EXPECT_EQ(invitation.invitedBy, (InvitationSender{3, "Bo", "bo@x.io"}));
    EXPECT_EQ(read<AccountInvitation>(invitation.toJson().dump().c_str()), invitation);

    // invited_by is required, so the read fails without it.
    EXPECT_THROW(read<AccountInvitation>(
                     R"({"id": 9, "token": "t", "organization": {"id": 1, "name": "O"}, "role": {"id": 2, "name": "R"},
                         "expires_at": "x"})"),
                 json::JsonReadError);
    // AcceptedInvitationData treats a null organization as an error, unlike UserProfile, where
    // null means absent.
    EXPECT_THROW(read<AcceptedInvitationData>(R"({"organization": null})"), json::JsonReadError);
    EXPECT_EQ(read<AcceptedInvitationData>(R"({"organization": {"id": 1, "name": "O"}})").organization.name, "O");
}

TEST(CompatibleReaderRecord, EveryKeyIsOptionalButTyped) {
    // A null name reads as absent, so the result equals the default record.
    const auto empty = read<CompatibleReader>(R"({"name": null})");
    EXPECT_EQ(empty, CompatibleReader{});

    const auto reader = read<CompatibleReader>(
        R"({"id": 3, "name": "VH-88", "description": "  Line one\r\nLine two\r\n ", "image_url": "https://i/r.png",
            "detail_page_url": "https://p/r", "created_at": 12, "updated_at": {"any": "thing"}})");
    EXPECT_EQ(reader.id, 3);
    // normalizedDescription trims surrounding whitespace and turns CRLF into LF, while description
    // keeps the raw text.
    EXPECT_EQ(reader.normalizedDescription(), "Line one\nLine two");
    EXPECT_EQ(reader.description, "  Line one\r\nLine two\r\n ");

    // Unlike UserProfile's id, which accepts 7.9, this id fails on 3.5 as well as on a quoted
    // number.
    EXPECT_THROW(read<CompatibleReader>(R"({"id": "3"})"), json::JsonReadError);
    EXPECT_THROW(read<CompatibleReader>(R"({"id": 3.5})"), json::JsonReadError);
    EXPECT_THROW(read<CompatibleReader>(R"({"name": ["a"]})"), json::JsonReadError);
    EXPECT_THROW(read<CompatibleReader>(R"({"image_url": 4})"), json::JsonReadError);
}

}  // namespace
