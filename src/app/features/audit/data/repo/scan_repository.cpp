/*
 * Wraps the scan endpoints of ApiService as coroutine calls that return the results models.
 * scanRepositoryProvider builds the repository from the file-local scanApi provider, which reads
 * the container's apiServiceProvider. Most calls unwrap the reply's data and fail with
 * JsonReadError when it is absent; createScan also keeps the status block. The filtered, by-type,
 * unknown-RFID and export calls return the API reply as it comes.
 */
#include "features/audit/data/repo/scan_repository.h"

#include "core/service/http_client/http_client_provider.h"

namespace stocura::results {

namespace {
// The endpoint table for this data layer alone.
const Provider<ApiService> scanApiProvider{"scanApi", [](ProviderContainer& c) { return c.read(apiServiceProvider); }};

template <class T>
T requireData(std::optional<T>&& data) {
    // An absent data block is reported as a JSON read error at $.data, the same as other malformed
    // replies, rather than as an empty result.
    if (!data) throw json::JsonReadError("$.data: the reply carries no data");
    return std::move(*data);
}
}  // namespace

const Provider<ScanRepository> scanRepositoryProvider{
    "scanRepository", [](ProviderContainer& c) { return std::make_shared<ScanRepository>(c.read(scanApiProvider)); }};

ScanRepository::ScanRepository(std::shared_ptr<ApiService> api) : api_(std::move(api)) {}

QCoro::Task<ScanResponse> ScanRepository::createScan(ScanRequest request) {
    // Copying api_ into the coroutine frame keeps the ApiService alive while awaiting, even if the
    // repository goes away before the reply.
    const auto api = api_;
    auto reply = co_await api->createScan<ScanData>(std::move(request));
    // The reply's status, message and code are carried over field by field into
    // ScanResponseStatus.
    ScanResponseStatus status{reply.response.status, reply.response.message, reply.response.code};
    co_return ScanResponse{std::move(status), requireData(std::move(reply.data))};
}

QCoro::Task<ScanDetailsResponse> ScanRepository::getScanDetails(std::int64_t scanId, std::int64_t page, int perPage,
                                                                std::optional<QString> type) {
    const auto api = api_;
    // The API takes type before page, the reverse of this method's parameter order.
    auto reply = co_await api->getScanDetails<ScanDetailsData>(scanId, std::move(type), page, perPage);
    co_return ScanDetailsResponse{requireData(std::move(reply.data))};
}

QCoro::Task<FilteredStocksResponse> ScanRepository::getStocksByLocationOrGroup(std::int64_t scanId,
                                                                               std::optional<std::int64_t> groupId,
                                                                               std::optional<std::int64_t> locationId,
                                                                               std::int64_t page) {
    const auto api = api_;
    // The repository takes groupId before locationId, but the API takes locationId first; the
    // arguments are swapped here on purpose to match.
    co_return co_await api->getStocksByLocationOrGroup<FilteredStocksResponse>(scanId, locationId, groupId, page);
}

QCoro::Task<ByStocksResponse> ScanRepository::getStocksByType(std::int64_t scanId, std::int64_t page, QString type) {
    const auto api = api_;
    // The API takes type before page, the reverse of this method's order.
    co_return co_await api->getStocksByType<ByStocksResponse>(scanId, std::move(type), page);
}

QCoro::Task<UnknownRfidsResponse> ScanRepository::getUnknownRfids(std::int64_t scanId) {
    const auto api = api_;
    co_return co_await api->getUnknownRfids<UnknownRfidsResponse>(scanId);
}

QCoro::Task<GroupSummaryResponse> ScanRepository::getGroupSummary(std::int64_t scanId) {
    const auto api = api_;
    auto reply = co_await api->getGroupSummary<GroupSummaryItem>(scanId);
    co_return GroupSummaryResponse{requireData(std::move(reply.data))};
}

QCoro::Task<LocationSummaryResponse> ScanRepository::getLocationSummary(std::int64_t scanId) {
    const auto api = api_;
    auto reply = co_await api->getLocationSummary<LocationSummaryItem>(scanId);
    co_return LocationSummaryResponse{requireData(std::move(reply.data))};
}

QCoro::Task<ScanStatusSummaryResponse> ScanRepository::getScanStatusSummary(std::int64_t scanId) {
    const auto api = api_;
    auto reply = co_await api->getScanStatusSummary<ScanStatusSummaryData>(scanId);
    co_return ScanStatusSummaryResponse{requireData(std::move(reply.data))};
}

QCoro::Task<ExportReply> ScanRepository::exportScan(std::int64_t scanId) {
    const auto api = api_;
    // The export reply is passed through unchanged, with no data check.
    co_return co_await api->exportScan(scanId);
}

}  // namespace stocura::results
