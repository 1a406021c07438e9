/*
 * Fills the shared paged sheet with the items of one location or one group. Both ids go to the
 * holder's filter fetch, and the next page is asked for once the scroll reaches 80 % of its range.
 * Cards show the item's own status badge, and no badge when the item has no status.
 */
#include "features/audit/ui/widgets/results/location_group_stocks_sheet.h"

#include "async/detached.h"

namespace stocura::results {

LocationGroupStocksSheet::LocationGroupStocksSheet(const QString& title, std::int64_t scanId,
                                                   std::optional<std::int64_t> locationId,
                                                   std::optional<std::int64_t> groupId, QWidget* parent)
    : PagedResultSheet(title, scanId, parent), locationId_(locationId), groupId_(groupId) {
    setObjectName(QStringLiteral("LocationGroupStocksSheet"));
    start();
}

QCoro::Task<> LocationGroupStocksSheet::firstLoad() {
    const auto holder = this->holder();
    co_await holder->fetchScanDetailsByFilter(scanId(), groupId_, locationId_);
}

PagedResultSheet::Body LocationGroupStocksSheet::bodyFor(const ScanDetailsState& s) const {
    // Items already listed survive loading and errors. Loading with 10 items gives the list,
    // loading with none the spinner, an error with none the error text, and idle with no items and
    // no error the empty message.
    const bool none = s.allItems.isEmpty();
    if (s.isLoading && none) return Body::spinner;
    if (s.error && none) return Body::error;
    if (!none || s.isLoading) return Body::list;
    return Body::empty;
}

void LocationGroupStocksSheet::checkPaging() {
    const ScanDetailsState& s = holder()->state();
    if (body() != Body::list || s.isLoading) return;
    // For a maximum of 500 px the request starts at offset 400. With no pending flag here, only
    // the holder's isLoadingMore stops repeated requests.
    if (scrollOffset() < 0.8 * maxScrollExtent() || s.isLoadingMore || !s.hasMore) return;
    runDetached(holder()->loadMoreByFilter(scanId(), groupId_, locationId_),
                QStringLiteral("location or group sheet: next page"));
}

PagedResultSheet::BadgeText LocationGroupStocksSheet::trailingBadge(const StockItem& item) const {
    return {item.status, std::nullopt, item.status.has_value()};
}

std::optional<QString> LocationGroupStocksSheet::fallbackStatus(const StockItem& item) const { return item.status; }

}  // namespace stocura::results
