#pragma once

#include <QStringList>

#include <qcoro/qcorotask.h>
#include <memory>

#include "core/service/http_client/http_client.h"
#include "features/audit/data/models/scan/audit_scan_args.h"

namespace stocura {

// The expected codes of an audit: GET "/api/scans/get-rfids" on the shared
// client (one of the few reads outside the endpoint table).
namespace ExpectedRfidsRepository {

inline constexpr const char* kPath = "/api/scans/get-rfids";
inline constexpr const char* kNotReady = "get-rfids not ready yet";

// "stock_taking_id", one "group_ids[]" and "location_ids[]" per id, and the
// keyword without surrounding blanks when that leaves something.
QueryParams queryOf(const AuditScanArgs& args);

// The text entries of data.rfids (none when data is not an object or rfids
// not a list). Fails with AppException(kNotReady) unless the body is an
// object whose response.status reads "success".
QStringList codesOf(const ResponseBody& body);

QCoro::Task<QStringList> fetch(std::shared_ptr<HttpClient> client, AuditScanArgs args);

}  // namespace ExpectedRfidsRepository
}  // namespace stocura
