// The signed-in user's profile, name, avatar and account deletion.
#include <SQLiteCpp/SQLiteCpp.h>

#include "http/router.h"
#include "store/account_store.h"

namespace stocura::standin {

namespace {
Reply profile(RequestContext& context) {
    return Reply::envelope("Profile retrieved successfully.", userProfileJson(context.db(), context.userId()));
}

// Validates the new name, writes it to the user's row and answers with the profile read back from
// the database, so the reply shows what was actually stored.
Reply rename(RequestContext& context) {
    const Json body = context.jsonBody();
    ValidationErrors errors;
    const auto name = BodyFields(body, errors).requiredText("name");
    // find_first_not_of returns npos when the text holds only spaces and tabs, so "  \t" is
    // rejected with the same message as a missing name.
    if (name && name->find_first_not_of(" \t") == std::string::npos) errors.add("name", "The name field is required.");
    // size() counts bytes, so a name in a multi-byte encoding can fail this check with fewer than
    // 255 characters.
    if (name && name->size() > 255) errors.add("name", "The name field must not be greater than 255 characters.");
    errors.throwIfAny();
    SQLite::Statement update(context.db(), "UPDATE users SET name = ? WHERE id = ?");
    update.bind(1, *name);
    update.bind(2, context.userId());
    update.exec();
    return Reply::envelope("Profile updated successfully.", userProfileJson(context.db(), context.userId()));
}

// The picture's type is detected from the uploaded bytes rather than from the file name; type is
// only assigned when a file is present, and both are dereferenced only after throwIfAny.
Reply uploadAvatar(RequestContext& context) {
    ValidationErrors errors;
    const auto file = context.file("avatar");
    std::optional<std::string> type;
    if (!file)
        errors.add("avatar", "The avatar field is required.");
    else if (!(type = imageType(file->bytes)))
        errors.add("avatar", "The avatar field must be an image.");
    errors.throwIfAny();
    // Drops the user's earlier avatar rows by their "avatars/" name prefix; it runs before
    // storeFile so it cannot reach anything that call writes.
    SQLite::Statement oldAvatar(context.db(), "DELETE FROM stored_files WHERE owner_id = ? AND name LIKE 'avatars/%'");
    oldAvatar.bind(1, context.userId());
    oldAvatar.exec();
    const std::string url = storeFile(context, "avatars", *file, *type);
    SQLite::Statement update(context.db(), "UPDATE users SET avatar = ? WHERE id = ?");
    update.bind(1, url);
    update.bind(2, context.userId());
    update.exec();
    return Reply::envelope("Avatar updated successfully.", {{"avatar_url", url}});
}

// Deletes only the users row matched by the signed-in id; the reply carries a message and no data.
Reply deleteAccount(RequestContext& context) {
    // Tokens, codes, stock takings, stocks, scans and files go with the account.
    SQLite::Statement remove(context.db(), "DELETE FROM users WHERE id = ?");
    remove.bind(1, context.userId());
    remove.exec();
    return Reply::envelope("Your account has been deleted.");
}
}  // namespace

// All four routes need a signed-in user; GET and DELETE share /api/profile and are told apart by
// method alone.
void addProfileRoutes(Router& router) {
    using A = Router::Access;
    router.add("GET", "/api/profile", A::SignedIn, profile);
    router.add("POST", "/api/profile/update", A::SignedIn, rename);
    router.add("POST", "/api/profile/avatar", A::SignedIn, uploadAvatar);
    router.add("DELETE", "/api/profile", A::SignedIn, deleteAccount);
}

}  // namespace stocura::standin
