#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "http/request_context.h"

namespace stocura::standin {

// The profile record: id, name, email, username, user_type, avatar,
// provider, organization, role.
Json userProfileJson(SQLite::Database& db, std::int64_t userId);

struct AccountRow {
    std::int64_t id = 0;
    std::string name;
    std::string email;
    std::string passwordHash;
    bool verified = false;
};
std::optional<AccountRow> findAccount(SQLite::Database& db, const std::string& email);

// A new bearer token for the user; only its digest is stored.
std::string issueAccessToken(SQLite::Database& db, std::int64_t userId);

// A fresh six-digit code for the purpose (earlier ones of that purpose
// stop working), mailed once the request commits.
void mailCode(RequestContext& context, const AccountRow& account, MailPurpose purpose);
// True when code is the account's live code for the purpose; it is used up.
bool takeCode(SQLite::Database& db, std::int64_t userId, MailPurpose purpose, const std::string& code);

// Keeps an uploaded file and gives its public address on this host.
std::string storeFile(RequestContext& context, const std::string& folder, const UploadedFile& file,
                      const std::string& contentType);

// "image/png" and the like when the bytes are a PNG, JPEG, GIF or WebP picture.
std::optional<std::string> imageType(const std::string& bytes);

}  // namespace stocura::standin
