/*
 * Builds the JSON text of a profile and of an invitation, for tests to place in scripted replies.
 * Values are pasted in without escaping, so names and tokens must not contain quotes. The email
 * and username come from the id, so id 7 gives user7 in both.
 */
#pragma once

// Shared pieces of the account-page tests: profile and invitation replies
// as the service writes them.
#include <string>

#include "auth/auth_test_support.h"

namespace stocura::testing {

inline std::string profileJson(int id, const std::string& name, const std::string& extra = "") {
    std::string out = R"({"id": )" + std::to_string(id) + R"(, "name": ")" + name + R"(", "email": "user)" +
                      std::to_string(id) + R"(@example.com", "username": "user)" + std::to_string(id) +
                      R"(", "user_type": "member")";
    // extra is inserted as is before the closing brace, so it must be a complete key-value
    // fragment, such as an organization object.
    if (!extra.empty()) out += ", " + extra;
    return out + "}";
}

inline std::string invitationJson(int id, const std::string& token,
                                  const std::string& expiresAt = "2099-01-01 10:00:00",
                                  const std::string& organization = "Acme Stores") {
    return R"({"id": )" + std::to_string(id) + R"(, "token": ")" + token +
           R"(", "organization": {"id": 11, "name": ")" + organization +
           R"("}, "role": {"id": 4, "name": "Auditor"}, "invited_by": {"id": 2, "name": "Mya Mya", "email": "mya@example.com"}, "expires_at": ")" +
           expiresAt + R"("})";
}

}  // namespace stocura::testing
