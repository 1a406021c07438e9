// libFuzzer entry for the JSON path of the service replies: any bytes as a
// JSON reply body, through decodeBody and the envelope into every reply
// record's reader. A body that does not parse or does not fit a record must
// fail with the client's own errors (a JSON read error); anything else that
// escapes, and any crash, is a finding.
#include <QByteArray>
#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/data/models/api_response.h"
#include "core/service/http_client/http_client.h"
#include "features/audit/data/models/results/paged_stocks_response.h"
#include "features/audit/data/models/results/scan_details.h"
#include "features/audit/data/models/results/scan_response.h"
#include "features/audit/data/models/results/scan_summaries.h"
#include "features/audit/data/models/results/unknown_rfids_response.h"
#include "features/audit/data/models/stock_list/stock_location.h"
#include "features/audit/data/models/stock_list/stocks_response.h"
#include "features/home/data/models/home_data.h"

namespace {

template <class R>
void readAs(const stocura::json::Json& body) {
    try {
        (void)stocura::ApiResponse<R>::fromJson(body, stocura::converters::record<R>());
    } catch (const stocura::json::JsonReadError&) {
    }
}

// Replies read as a whole, without the envelope.
template <class R>
void readWhole(const stocura::json::Json& body) {
    try {
        (void)R::fromJson(stocura::json::ObjectReader(body));
    } catch (const stocura::json::JsonReadError&) {
    }
}

template <class R>
void readListOf(const stocura::json::Json& body) {
    try {
        (void)stocura::ApiResponse<std::vector<R>>::fromJson(body, stocura::converters::listOf<R>());
    } catch (const stocura::json::JsonReadError&) {
    }
}

}  // namespace

// Diagnostics would cost far more than the code under test.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QLoggingCategory::setFilterRules(QStringLiteral("stocura.*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace stocura;
    const QByteArray raw(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const ResponseBody body = HttpClient::decodeBody(raw, QByteArray("application/json"), ResponseType::json);
    const json::Json* object = body.object();
    if (!object) return 0;
    readAs<home::HomeData>(*object);
    readAs<results::ScanData>(*object);
    readAs<results::ScanDetailsData>(*object);
    readWhole<results::FilteredStocksResponse>(*object);
    readWhole<results::ByStocksResponse>(*object);
    readAs<results::ScanStatusSummaryData>(*object);
    readListOf<results::GroupSummaryItem>(*object);
    readListOf<results::LocationSummaryItem>(*object);
    readWhole<results::UnknownRfidsResponse>(*object);
    readWhole<stock_list::StocksResponse>(*object);
    readListOf<stock_list::StockLocation>(*object);
    return 0;
}
