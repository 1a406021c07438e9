// Invitations into an organisation and the catalogue of compatible readers.
#include <SQLiteCpp/SQLiteCpp.h>

#include "http/router.h"
#include "store/account_store.h"
#include "store/clock.h"

namespace stocura::standin {

namespace {
// Invitations are matched by address rather than by user id, so the caller's email is read from
// their user row.
std::string emailOf(RequestContext& context) {
    SQLite::Statement query(context.db(), "SELECT email FROM users WHERE id = ?");
    query.bind(1, context.userId());
    query.executeStep();
    return query.getColumn(0).getString();
}

// Only pending invitations for the caller's address that have not expired are listed, oldest id
// first. The inner joins leave out any invitation whose organisation or role row is absent.
// expires_at is compared as text with nowIso(), so both must share one fixed-width format for that
// order to hold.
Reply invitations(RequestContext& context) {
    SQLite::Statement query(context.db(),
                            "SELECT i.id, i.token, o.id, o.name, r.id, r.name, i.invited_by_id, i.invited_by_name, "
                            "i.invited_by_email, i.expires_at FROM invitations i "
                            "JOIN organizations o ON o.id = i.organization_id JOIN roles r ON r.id = i.role_id "
                            "WHERE i.email = ? AND i.accepted = 0 AND i.expires_at >= ? ORDER BY i.id");
    query.bind(1, emailOf(context));
    query.bind(2, nowIso());
    Json list = Json::array();
    while (query.executeStep())
        list.push_back(
            {{"id", query.getColumn(0).getInt64()},
             {"token", query.getColumn(1).getString()},
             {"organization", {{"id", query.getColumn(2).getInt64()}, {"name", query.getColumn(3).getString()}}},
             {"role", {{"id", query.getColumn(4).getInt64()}, {"name", query.getColumn(5).getString()}}},
             {"invited_by",
              {{"id", query.getColumn(6).getInt64()},
               {"name", query.getColumn(7).getString()},
               {"email", query.getColumn(8).getString()}}},
             {"expires_at", query.getColumn(9).getString()}});
    return Reply::envelope("Invitations retrieved successfully.", list);
}

// The token comes from the path and must also belong to the caller's address, so another user's
// token reads as not found. The checks run in order: not found, then already accepted, then
// expired.
Reply acceptInvitation(RequestContext& context) {
    SQLite::Statement query(context.db(),
                            "SELECT i.id, i.organization_id, i.role_id, i.expires_at, i.accepted, o.name "
                            "FROM invitations i JOIN organizations o ON o.id = i.organization_id "
                            "WHERE i.token = ? AND i.email = ?");
    query.bind(1, context.pathText(0));
    query.bind(2, emailOf(context));
    if (!query.executeStep()) throw RequestError::notFound("Invitation");
    if (query.getColumn(4).getInt() != 0)
        throw RequestError::unprocessable("This invitation has already been accepted.");
    if (query.getColumn(3).getString() < nowIso()) throw RequestError::unprocessable("This invitation has expired.");
    const std::int64_t invitationId = query.getColumn(0).getInt64();
    const std::int64_t organizationId = query.getColumn(1).getInt64();
    const std::int64_t roleId = query.getColumn(2).getInt64();
    const std::string organizationName = query.getColumn(5).getString();
    // Accepting marks the invitation used and moves the user into its organisation and role,
    // replacing any they had. These are two separate statements.
    SQLite::Statement accept(context.db(), "UPDATE invitations SET accepted = 1 WHERE id = ?");
    accept.bind(1, invitationId);
    accept.exec();
    SQLite::Statement join(context.db(), "UPDATE users SET organization_id = ?, role_id = ? WHERE id = ?");
    join.bind(1, organizationId);
    join.bind(2, roleId);
    join.bind(3, context.userId());
    join.exec();
    return Reply::envelope("Invitation accepted.",
                           {{"organization", {{"id", organizationId}, {"name", organizationName}}}});
}

// image_url is the only column passed through as JSON null when empty in the database; the others
// are read as strings.
Json readerJson(SQLite::Statement& query) {
    return {{"id", query.getColumn(0).getInt64()},
            {"name", query.getColumn(1).getString()},
            {"description", query.getColumn(2).getString()},
            {"image_url", query.getColumn(3).isNull() ? Json(nullptr) : Json(query.getColumn(3).getString())},
            {"detail_page_url", query.getColumn(4).getString()},
            {"created_at", query.getColumn(5).getString()},
            {"updated_at", query.getColumn(6).getString()}};
}

// One SELECT serves both the list and the single reader, so both replies share the fields and the
// column order that readerJson indexes.
const char* const kReaderColumns =
    "SELECT id, name, description, image_url, detail_page_url, created_at, updated_at FROM readers";

Reply readers(RequestContext& context) {
    SQLite::Statement query(context.db(), std::string(kReaderColumns) + " ORDER BY id");
    Json list = Json::array();
    while (query.executeStep()) list.push_back(readerJson(query));
    return Reply::envelope("Compatible readers retrieved successfully.", list);
}

Reply reader(RequestContext& context) {
    SQLite::Statement query(context.db(), std::string(kReaderColumns) + " WHERE id = ?");
    // The id is the first capture of the route pattern, which already limits it to digits.
    query.bind(1, context.pathId(0, "Reader"));
    if (!query.executeStep()) throw RequestError::notFound("Reader");
    return Reply::envelope("Reader retrieved successfully.", readerJson(query));
}
}  // namespace

// The accept route captures the token as any run of non-slash characters, while the reader route
// captures digits only.
void addInvitationAndReaderRoutes(Router& router) {
    using A = Router::Access;
    router.add("GET", "/api/invitations", A::SignedIn, invitations);
    router.add("POST", "/api/invitations/([^/]+)/accept", A::SignedIn, acceptInvitation);
    router.add("GET", "/api/rfid-readers", A::SignedIn, readers);
    router.add("GET", "/api/rfid-readers/([0-9]+)", A::SignedIn, reader);
}

}  // namespace stocura::standin
