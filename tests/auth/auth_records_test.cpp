// The account reply records: what reads, what fails, and that no text form
// shows a token.
#include <gtest/gtest.h>

#include "features/auth/data/models/forgot_password_verify_response.h"
#include "features/auth/data/models/login_response.h"
#include "support/qt_printers.h"

using namespace stocura;
using namespace stocura::auth;

namespace {

// Parses the text, wraps it in an object reader and builds the record, so any of these steps may
// raise the json::JsonReadError that the failure tests expect from this one call.
LoginResponse readLogin(const char* text) { return LoginResponse::fromJson(json::ObjectReader(json::parse(text))); }

TEST(LoginResponseRecord, ReadsEveryKeyAsOptional) {
    // An empty object and explicit nulls both give the default record, so after reading, a missing
    // key and a null key cannot be told apart.
    const LoginResponse empty = readLogin("{}");
    EXPECT_EQ(empty, LoginResponse{});
    EXPECT_EQ(readLogin(R"({"access_token": null, "is_email_verified": null})"), LoginResponse{});

    const LoginResponse full = readLogin(
        R"({"access_token": "tok-123", "token_type": "Bearer", "is_email_verified": false, "is_credential_valid": true})");
    EXPECT_EQ(full.accessToken, QString("tok-123"));
    EXPECT_EQ(full.tokenType, QString("Bearer"));
    // false is read as a set value, distinct from the unset state that the empty reads produce.
    EXPECT_EQ(full.isEmailVerified, false);
    EXPECT_EQ(full.isCredentialValid, true);
}

TEST(LoginResponseRecord, AKeyOfAnotherTypeFailsTheRead) {
    // Each text gives one key a JSON type other than its own: a string or a number for a flag, a
    // number or a bool for a text. None of them is converted.
    for (const char* text : {R"({"is_email_verified": "false"})", R"({"is_credential_valid": 1})",
                             R"({"access_token": 42})", R"({"token_type": true})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(readLogin(text), json::JsonReadError);
    }
    // A top-level array is not an object and fails the read as well.
    EXPECT_THROW(LoginResponse::fromJson(json::ObjectReader(json::parse("[]"))), json::JsonReadError);
}

TEST(LoginResponseRecord, TextFormNeverShowsTheToken) {
    const LoginResponse r =
        readLogin(R"({"access_token": "secret-token", "token_type": "Bearer", "is_email_verified": true})");
    // Unset values print as null, and the access token is left out of the text form entirely
    // rather than masked.
    EXPECT_EQ(r.toString(), "LoginResponse(tokenType: Bearer, isEmailVerified: true, isCredentialValid: null)");
    EXPECT_FALSE(r.toString().contains("secret-token"));
}

TEST(LoginResponseRecord, WritesAllFourKeysWithNulls) {
    const LoginResponse r = readLogin(R"({"token_type": "Bearer"})");
    // Writing emits all four keys, with unset ones as null, and dump is compared as text, so key
    // order is part of the expectation.
    EXPECT_EQ(r.toJson().dump(),
              R"({"access_token":null,"token_type":"Bearer","is_email_verified":null,"is_credential_valid":null})");
}

TEST(ForgotPasswordVerifyResponseRecord, BothKeysAreRequiredTexts) {
    const auto read = [](const char* text) {
        return ForgotPasswordVerifyResponse::fromJson(json::ObjectReader(json::parse(text)));
    };
    // Unlike LoginResponse, both keys are required texts: a missing key, a null value or a number
    // each fail the read, as the loop below checks.
    const auto ok = read(R"({"token": "rt", "expires_at": "2026-01-01T00:00:00Z"})");
    EXPECT_EQ(ok.token, "rt");
    EXPECT_EQ(ok.toJson().dump(), R"({"token":"rt","expires_at":"2026-01-01T00:00:00Z"})");
    for (const char* text : {R"({"token": "rt"})", R"({"token": "rt", "expires_at": null})",
                             R"({"token": 5, "expires_at": "x"})", R"({"expires_at": "x"})"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(read(text), json::JsonReadError);
    }
}

}  // namespace
