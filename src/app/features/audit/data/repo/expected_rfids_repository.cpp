/*
 * Fetches an audit's expected RFID codes. fetch builds the query from the scan arguments, GETs
 * kPath on the given client, and hands the body to codesOf. codesOf checks the status and collects
 * the codes. A status other than success fails with AppException, while a success reply with no
 * usable data gives an empty list.
 */
#include "features/audit/data/repo/expected_rfids_repository.h"

#include "core/error/app_exception.h"

namespace stocura::ExpectedRfidsRepository {

QueryParams queryOf(const AuditScanArgs& args) {
    QueryParams query;
    query.add(QStringLiteral("stock_taking_id"), args.stockTakingId);
    // The id sets are copied into vectors for addEach, which adds one parameter per id. For
    // example, ids 4 and 9 give group_ids[]=4 and group_ids[]=9.
    query.addEach(QStringLiteral("group_ids[]"), std::vector<int>(args.groupIds.begin(), args.groupIds.end()));
    query.addEach(QStringLiteral("location_ids[]"), std::vector<int>(args.locationIds.begin(), args.locationIds.end()));
    if (args.keyword) {
        const QString keyword = args.keyword->trimmed();
        // A keyword that is only blanks, such as "  ", is left out of the query entirely.
        if (!keyword.isEmpty()) query.add(QStringLiteral("keyword"), keyword);
    }
    return query;
}

namespace {

// The envelope's status as text: a text as it is, any other value in its
// JSON form (so only the text "success" counts).
QString statusOf(const json::Json& object) {
    const auto response = object.find("response");
    if (response == object.end() || !response->is_object()) return {};
    const auto status = response->find("status");
    if (status == response->end() || status->is_null()) return {};
    if (status->is_string()) return QString::fromStdString(status->get<std::string>());
    // A non-text status such as true is compared in its JSON form "true", so it never matches
    // success.
    return QString::fromStdString(status->dump());
}

}  // namespace

QStringList codesOf(const ResponseBody& body) {
    const json::Json* object = body.object();
    // A body that is not a JSON object fails the same way as a wrong status.
    if (!object || statusOf(*object) != QLatin1String("success")) throw AppException(QString::fromLatin1(kNotReady));
    QStringList codes;
    const auto data = object->find("data");
    if (data == object->end() || !data->is_object()) return codes;
    const auto rfids = data->find("rfids");
    if (rfids == data->end() || !rfids->is_array()) return codes;
    for (const json::Json& entry : *rfids) {
        // Entries that are not texts are skipped. For example, ["A1", 5, null] gives just A1.
        if (entry.is_string()) codes.append(QString::fromStdString(entry.get<std::string>()));
    }
    return codes;
}

QCoro::Task<QStringList> fetch(std::shared_ptr<HttpClient> client, AuditScanArgs args) {
    QueryParams query = queryOf(args);
    // client is held by value in the coroutine frame, so the client stays alive across the
    // suspension.
    const HttpResponse reply = co_await client->get(QString::fromLatin1(kPath), std::move(query));
    co_return codesOf(reply.body);
}

}  // namespace stocura::ExpectedRfidsRepository
