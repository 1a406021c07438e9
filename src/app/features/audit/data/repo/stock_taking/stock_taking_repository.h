#pragma once

#include <QString>

#include <qcoro/qcorotask.h>
#include <memory>
#include <vector>

#include "core/data/api/api_service.h"
#include "core/error/api_exception.h"
#include "features/audit/data/models/stock_taking/stock_taking_data.h"
#include "features/audit/data/models/stock_taking/stock_taking_summary.h"

namespace stocura {
class HttpFailure;
}

namespace stocura::stock_taking {

// The stock-taking files' only way to the service: list, delete, create and
// update from a file or a sheet link. Every failure leaves as ApiException,
// except an unreadable reply of createFromFile, which leaves as the
// json::JsonReadError it is (the import holder turns it into one). It keeps
// no state. Operations are virtual so holders can run over a double.
class StockTakingRepository {
public:
    explicit StockTakingRepository(std::shared_ptr<ApiService> api);
    virtual ~StockTakingRepository() = default;

    // The service's order; "data" absent, null or not a list gives none.
    virtual QCoro::Task<std::vector<StockTakingSummary>> fetchStockTakingList();
    // A reply status outside 200..299: "Delete failed with status code: N".
    virtual QCoro::Task<> deleteStockTaking(int id);
    // Uploads the file at `path` (part "stock_file", named after the text
    // after the path's last "/" or "\", with its extension's media type).
    // The file must be csv, xls or xlsx (case ignored), readable and not
    // empty; otherwise nothing is sent.
    virtual QCoro::Task<StockTakingData> createFromFile(QString path);
    // The same, also sending preserve_unmatched_stocks "1".
    virtual QCoro::Task<StockTakingData> updateFromFile(int id, QString path);
    // The link is sent as given (callers trim it).
    virtual QCoro::Task<StockTakingData> createFromGoogleSheet(QString link);
    virtual QCoro::Task<StockTakingData> updateFromGoogleSheet(int id, QString link, bool preserveUnmatched);

    // The file part of an upload, or ApiException naming the file and why it
    // cannot be sent.
    static FilePart uploadPart(const QString& path);
    // A transport failure as ApiException: the shared error text, the reply's
    // status, and the code of the reply's body (response.code, else its
    // top-level code, when a text).
    static ApiException wrapTransportError(const HttpFailure& failure);

protected:
    StockTakingRepository() = default;  // doubles

private:
    std::shared_ptr<ApiService> api_;
};

}  // namespace stocura::stock_taking
