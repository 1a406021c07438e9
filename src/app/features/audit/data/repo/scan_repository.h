#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "features/audit/data/models/paged_stocks_response.h"
#include "features/audit/data/models/scan_details.h"
#include "features/audit/data/models/scan_request.h"
#include "features/audit/data/models/scan_response.h"
#include "features/audit/data/models/scan_summaries.h"
#include "features/audit/data/models/unknown_rfids_response.h"

namespace stocura::results {

// The scan operations of the service with their fixed page sizes. Catches
// nothing: failures of the call or of a reader travel on unchanged.
// Operations are virtual so the result holders can be driven by a double.
class ScanRepository {
public:
    static constexpr int kFilteredPageSize = 10;
    static constexpr int kByTypePageSize = 100;

    virtual ~ScanRepository() = default;

    // A reply without data fails.
    virtual QCoro::Task<ScanResponse> createScan(ScanRequest request) = 0;
    // `type` is left out of the query when none. A reply without data fails.
    virtual QCoro::Task<ScanDetailsResponse> getScanDetails(std::int64_t scanId, std::int64_t page, int perPage,
                                                            std::optional<QString> type) = 0;
    // 10 per page; an id that is none is left out of the query.
    virtual QCoro::Task<FilteredStocksResponse> getStocksByLocationOrGroup(std::int64_t scanId,
                                                                           std::optional<std::int64_t> groupId,
                                                                           std::optional<std::int64_t> locationId,
                                                                           std::int64_t page) = 0;
    // 100 per page.
    virtual QCoro::Task<ByStocksResponse> getStocksByType(std::int64_t scanId, std::int64_t page, QString type) = 0;
    virtual QCoro::Task<UnknownRfidsResponse> getUnknownRfids(std::int64_t scanId) = 0;
    // The three summaries; a reply without data fails.
    virtual QCoro::Task<GroupSummaryResponse> getGroupSummary(std::int64_t scanId) = 0;
    virtual QCoro::Task<LocationSummaryResponse> getLocationSummary(std::int64_t scanId) = 0;
    virtual QCoro::Task<ScanStatusSummaryResponse> getScanStatusSummary(std::int64_t scanId) = 0;
};

}  // namespace stocura::results
