/*
 * Account helpers that route handlers call inside their request transaction. Access tokens are
 * returned once in plain text and stored only as their SHA-256, the form State::authenticate looks
 * up. mailCode retires a user's earlier codes of one purpose, stores a fresh six-digit code with a
 * 30-minute expiry and queues it on the request. takeCode consumes a matching live code in one
 * UPDATE, and storeFile keeps uploaded bytes in stored_files under a random name.
 */
#include "store/account_store.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include "security/secrets.h"
#include "store/clock.h"

namespace stocura::standin {

namespace {
const char* purposeName(MailPurpose purpose) {
    return purpose == MailPurpose::Verification ? "verification" : "password_reset";
}
constexpr std::int64_t kCodeLifetimeSeconds = 30 * 60;
}  // namespace

// user_type and provider are fixed strings. Organization and role are null when the LEFT JOINs
// find none, and an unknown id throws notFound.
Json userProfileJson(SQLite::Database& db, std::int64_t userId) {
    SQLite::Statement query(db,
                            "SELECT u.id, u.name, u.email, u.username, u.avatar, o.id, o.name, r.id, r.name "
                            "FROM users u LEFT JOIN organizations o ON o.id = u.organization_id "
                            "LEFT JOIN roles r ON r.id = u.role_id WHERE u.id = ?");
    query.bind(1, userId);
    if (!query.executeStep()) throw RequestError::notFound("User");
    Json profile;
    profile["id"] = query.getColumn(0).getInt64();
    profile["name"] = query.getColumn(1).getString();
    profile["email"] = query.getColumn(2).getString();
    profile["username"] = query.getColumn(3).getString();
    profile["user_type"] = "user";
    profile["avatar"] = query.getColumn(4).isNull() ? Json(nullptr) : Json(query.getColumn(4).getString());
    profile["provider"] = "email";
    profile["organization"] = query.getColumn(5).isNull() ? Json(nullptr)
                                                          : Json{{"id", query.getColumn(5).getInt64()},
                                                                 {"name", query.getColumn(6).getString()}};
    profile["role"] = query.getColumn(7).isNull()
                          ? Json(nullptr)
                          : Json{{"id", query.getColumn(7).getInt64()}, {"name", query.getColumn(8).getString()}};
    return profile;
}

std::optional<AccountRow> findAccount(SQLite::Database& db, const std::string& email) {
    SQLite::Statement query(db, "SELECT id, name, email, password_hash, verified FROM users WHERE email = ?");
    query.bind(1, email);
    if (!query.executeStep()) return std::nullopt;
    // Any non-zero verified value counts as verified.
    return AccountRow{query.getColumn(0).getInt64(), query.getColumn(1).getString(), query.getColumn(2).getString(),
                      query.getColumn(3).getString(), query.getColumn(4).getInt() != 0};
}

std::string issueAccessToken(SQLite::Database& db, std::int64_t userId) {
    // 32 random bytes give a 64-character token, which cannot be recovered from the database
    // later.
    const std::string token = randomHex(32);
    SQLite::Statement insert(db, "INSERT INTO access_tokens(token_hash, user_id) VALUES (?, ?)");
    insert.bind(1, sha256Hex(token));
    insert.bind(2, userId);
    insert.exec();
    return token;
}

void mailCode(RequestContext& context, const AccountRow& account, MailPurpose purpose) {
    // Marking earlier codes as used first means only the newest code of this user and purpose can
    // be taken.
    SQLite::Statement retire(context.db(), "UPDATE one_time_codes SET used = 1 WHERE user_id = ? AND purpose = ?");
    retire.bind(1, account.id);
    retire.bind(2, purposeName(purpose));
    retire.exec();
    const std::string code = sixDigitCode();
    SQLite::Statement insert(context.db(),
                             "INSERT INTO one_time_codes(user_id, purpose, code, expires_at) VALUES (?, ?, ?, ?)");
    insert.bind(1, account.id);
    insert.bind(2, purposeName(purpose));
    insert.bind(3, code);
    insert.bind(4, nowSeconds() + kCodeLifetimeSeconds);
    insert.exec();
    // The code goes to the request's outbox, which handle() publishes only after commit.
    context.mail({account.email, purpose, code});
}

bool takeCode(SQLite::Database& db, std::int64_t userId, MailPurpose purpose, const std::string& code) {
    // A single UPDATE checks and consumes together, so a code works once. A wrong or expired code
    // changes no row and returns false, and expires_at >= now keeps a code valid through its last
    // second.
    SQLite::Statement use(db,
                          "UPDATE one_time_codes SET used = 1 WHERE user_id = ? AND purpose = ? AND code = ? "
                          "AND used = 0 AND expires_at >= ?");
    use.bind(1, userId);
    use.bind(2, purposeName(purpose));
    use.bind(3, code);
    use.bind(4, nowSeconds());
    return use.exec() > 0;
}

std::string storeFile(RequestContext& context, const std::string& folder, const UploadedFile& file,
                      const std::string& contentType) {
    // The extension is the part after "/": "image/png" gives "png" and "image/jpeg" gives "jpg".
    // With no "/", npos + 1 wraps to 0 and the whole type is used.
    std::string extension = contentType.substr(contentType.find('/') + 1);
    if (extension == "jpeg") extension = "jpg";
    // With folder "avatars" a name such as "avatars/<32 hex>.png" fits the pattern of the public
    // /storage route, which returns it without a token.
    const std::string name = folder + "/" + randomHex(16) + "." + extension;
    SQLite::Statement insert(context.db(),
                             "INSERT INTO stored_files(name, owner_id, content_type, data) VALUES (?, ?, ?, ?)");
    insert.bind(1, name);
    insert.bind(2, context.userId());
    insert.bind(3, contentType);
    insert.bind(4, file.bytes.data(), static_cast<int>(file.bytes.size()));
    insert.exec();
    return context.publicBase() + "/storage/" + name;
}

std::optional<std::string> imageType(const std::string& bytes) {
    // compare stops at the end of a shorter body, which then differs from the magic, so a short
    // upload simply matches nothing.
    auto starts = [&](std::string_view magic) { return bytes.compare(0, magic.size(), magic) == 0; };
    if (starts("\x89PNG\r\n\x1a\n")) return "image/png";
    if (starts("\xFF\xD8\xFF")) return "image/jpeg";
    if (starts("GIF87a") || starts("GIF89a")) return "image/gif";
    // WebP needs "RIFF" at offset 0 and "WEBP" at offset 8. The size check keeps compare(8, ...)
    // from throwing on a shorter body.
    if (bytes.size() >= 12 && starts("RIFF") && bytes.compare(8, 4, "WEBP") == 0) return "image/webp";
    return std::nullopt;
}

}  // namespace stocura::standin
