// Uploaded avatars and stock pictures, served back on this host. Their names
// are random, and image caches fetch them without a bearer token.
#include <SQLiteCpp/SQLiteCpp.h>

#include "http/router.h"

namespace stocura::standin {

namespace {
Reply storedFile(RequestContext& context) {
    SQLite::Statement query(context.db(), "SELECT content_type, data FROM stored_files WHERE name = ?");
    query.bind(1, context.pathText(0));
    if (!query.executeStep()) throw RequestError::notFound("File");
    Reply reply;
    reply.contentType = query.getColumn(0).getString();
    const SQLite::Column data = query.getColumn(1);
    reply.body.assign(static_cast<const char*>(data.getBlob()), static_cast<size_t>(data.getBytes()));
    return reply;
}
}  // namespace

void addStoredFileRoutes(Router& router) {
    router.add("GET", "/storage/((?:avatars|stocks)/[0-9a-f]+\\.[a-z]+)", Router::Access::Public, storedFile);
}

}  // namespace stocura::standin
