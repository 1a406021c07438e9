#pragma once

#include <QString>

#include <qcoro/qcorotask.h>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/data/api/api_service.h"
#include "features/audit/data/models/results/paged_stocks_response.h"
#include "features/audit/data/models/results/scan_details.h"
#include "features/audit/data/models/results/scan_request.h"
#include "features/audit/data/models/results/scan_response.h"
#include "features/audit/data/models/results/scan_summaries.h"
#include "features/audit/data/models/results/unknown_rfids_response.h"
#include "state/provider.h"

namespace stocura::results {

// The scan operations of the service with their fixed page sizes, the reply
// envelopes taken apart. Catches nothing: failures of the call or of a
// reader travel on unchanged. Operations are virtual so the result holders
// can be driven by a double.
class ScanRepository {
public:
    static constexpr int kFilteredPageSize = 10;
    static constexpr int kByTypePageSize = 100;

    explicit ScanRepository(std::shared_ptr<ApiService> api);
    virtual ~ScanRepository() = default;

    // A reply without data fails.
    virtual QCoro::Task<ScanResponse> createScan(ScanRequest request);
    // `type` is left out of the query when none. A reply without data fails.
    virtual QCoro::Task<ScanDetailsResponse> getScanDetails(std::int64_t scanId, std::int64_t page, int perPage,
                                                            std::optional<QString> type);
    // 10 per page; an id that is none is left out of the query.
    virtual QCoro::Task<FilteredStocksResponse> getStocksByLocationOrGroup(std::int64_t scanId,
                                                                           std::optional<std::int64_t> groupId,
                                                                           std::optional<std::int64_t> locationId,
                                                                           std::int64_t page);
    // 100 per page.
    virtual QCoro::Task<ByStocksResponse> getStocksByType(std::int64_t scanId, std::int64_t page, QString type);
    virtual QCoro::Task<UnknownRfidsResponse> getUnknownRfids(std::int64_t scanId);
    // The three summaries; a reply without data fails.
    virtual QCoro::Task<GroupSummaryResponse> getGroupSummary(std::int64_t scanId);
    virtual QCoro::Task<LocationSummaryResponse> getLocationSummary(std::int64_t scanId);
    virtual QCoro::Task<ScanStatusSummaryResponse> getScanStatusSummary(std::int64_t scanId);
    // The export file's bytes with the transport reply.
    virtual QCoro::Task<ExportReply> exportScan(std::int64_t scanId);

protected:
    // For doubles that answer every operation themselves.
    ScanRepository() = default;

private:
    std::shared_ptr<ApiService> api_;
};

// The one repository over the shared endpoint table.
extern const Provider<ScanRepository> scanRepositoryProvider;

}  // namespace stocura::results
