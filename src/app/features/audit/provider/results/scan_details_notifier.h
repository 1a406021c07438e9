#pragma once

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>
#include <cstdint>
#include <memory>
#include <optional>

#include "async/alive_token.h"
#include "features/audit/data/repo/scan_repository.h"
#include "features/audit/provider/results/request_generation.h"
#include "features/audit/provider/results/scan_details_state.h"
#include "state/state_notifier.h"

namespace stocura::results {

// Loads the stock items of a scan page by page, in three ways: the scan
// details list (optionally by status type), one location's or group's
// stocks, and the combined "matched" plus "missing" list. Loads store their
// failure text in the state and never raise; fetchUnknownRfids and
// exportScan raise.
class ScanDetailsNotifier : public StateNotifier<ScanDetailsState> {
public:
    static constexpr int kFirstPageSize = 100;
    static constexpr int kMorePageSize = 10;
    static inline const QString kMatchedType = QStringLiteral("matched");
    static inline const QString kMissingType = QStringLiteral("missing");

    explicit ScanDetailsNotifier(std::shared_ptr<ScanRepository> repository);

    QCoro::Task<> fetchScanDetails(std::int64_t scanId, int perPage = kFirstPageSize,
                                   std::optional<QString> type = std::nullopt);
    QCoro::Task<> loadMoreItems(std::int64_t scanId, std::optional<QString> type);

    // Exactly one of the two ids is given by the sheets.
    QCoro::Task<> fetchScanDetailsByFilter(std::int64_t scanId, std::optional<std::int64_t> groupId,
                                           std::optional<std::int64_t> locationId);
    QCoro::Task<> loadMoreByFilter(std::int64_t scanId, std::optional<std::int64_t> groupId,
                                   std::optional<std::int64_t> locationId);

    // Page 1 of "matched", then page 1 of "missing", one after the other.
    QCoro::Task<> fetchAllStocksByType(std::int64_t scanId);
    QCoro::Task<> loadMoreAllStocksByType(std::int64_t scanId);

    // Does not touch the state; fails with AppException carrying the text.
    QCoro::Task<QStringList> fetchUnknownRfids(std::int64_t scanId);
    // The export file's bytes and the reply; does not touch the state; fails
    // with AppException carrying the text.
    QCoro::Task<ExportReply> exportScan(std::int64_t scanId);

    // Back to the initial state; replies still on their way are dropped.
    void reset();

private:
    struct LoadMoreTicket {
        RequestGeneration::Ticket generation;
        std::uint64_t id;
    };
    // Sets isLoadingMore and remembers which request owns the flag.
    LoadMoreTicket beginLoadMore();
    // For a reply of an older generation: only give the flag back, if the
    // request still owns it.
    void endStaleLoadMore(const LoadMoreTicket& ticket);
    void failLoadMore(std::exception_ptr failure);
    // After a further page's reply: false when the reply is stale or failed
    // (the state is settled then); true when it is to be applied.
    bool settleLoadMore(const LoadMoreTicket& ticket, std::exception_ptr failure);
    ScanDetailsState beginFirstPage(std::int64_t scanId) const;
    void failFirstPage(std::exception_ptr failure);

    struct TypedPage {
        QList<StockItem> items;
        FieldTitles titles;
        bool more = false;
    };
    // Both type lists for one page, "matched" first; none when the holder
    // went away or moved on while waiting.
    QCoro::Task<std::optional<TypedPage>> loadTypedPage(std::int64_t scanId, std::int64_t page,
                                                        RequestGeneration::Ticket generation);

    std::shared_ptr<ScanRepository> repository_;
    RequestGeneration generation_;
    std::uint64_t loadMoreCounter_ = 0;
    std::uint64_t loadMoreOwner_ = 0;
    AliveToken alive_;
};

}  // namespace stocura::results
