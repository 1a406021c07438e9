/*
 * Fills the shared paged sheet with the items of one status type. The first load asks the holder
 * for that type's first page of 10, and checkPaging asks for the next page once the scroll passes
 * half of its range. A pending flag owned by the sheet keeps a single next-page request going at a
 * time. Every card's badge shows the type.
 */
#include "features/audit/ui/widgets/results/filtered_items_sheet.h"

#include "async/detached.h"
#include "features/audit/provider/results/scan_results_log.h"

namespace stocura::results {

FilteredItemsSheet::FilteredItemsSheet(const QString& title, std::int64_t scanId, const QString& type, QWidget* parent)
    : PagedResultSheet(title, scanId, parent), type_(type) {
    setObjectName(QStringLiteral("FilteredItemsSheet"));
    start();
}

QCoro::Task<> FilteredItemsSheet::firstLoad() {
    const auto holder = this->holder();
    co_await holder->fetchScanDetails(scanId(), 10, type_);
}

PagedResultSheet::Body FilteredItemsSheet::bodyFor(const ScanDetailsState& s) const {
    // Order matters: loading wins over an error, and an error hides any items already listed.
    if (s.isLoading) return Body::spinner;
    if (s.error) return Body::error;
    if (s.allItems.isEmpty()) return Body::empty;
    return Body::list;
}

void FilteredItemsSheet::checkPaging() {
    const ScanDetailsState& s = holder()->state();
    if (body() != Body::list || s.isLoading) return;
    const int offset = scrollOffset();
    const int max = maxScrollExtent();
    // For example, a maximum of 1000 px gives a threshold of 500, so a page is asked for from
    // offset 500 on.
    const double threshold = 0.5 * max;
    qCDebug(lcScanResults).noquote()
        << QStringLiteral("Debug: Scroll - pixels: %1, threshold: %2, max: %3").arg(offset).arg(threshold).arg(max);
    // Besides the holder's hasMore and isLoadingMore, the pending flag blocks a second request
    // from scroll events that arrive before loadMore finishes.
    if (offset < threshold || !s.hasMore || s.isLoadingMore || loadMorePending_) return;
    qCDebug(lcScanResults).noquote() << QStringLiteral("Debug: Triggering load more - hasMore: %1, isLoadingMore: %2")
                                            .arg(s.hasMore ? "true" : "false", s.isLoadingMore ? "true" : "false");
    loadMorePending_ = true;
    runDetached(loadMore(), QStringLiteral("filtered items sheet: next page"));
}

QCoro::Task<> FilteredItemsSheet::loadMore() {
    // The guard and the local copies of holder, id and type let the request outlive the sheet.
    // After the await, the flag is cleared only if the guard still holds the sheet.
    const StillShown<FilteredItemsSheet> shown(this);
    const auto holder = this->holder();
    const std::int64_t id = scanId();
    const QString type = type_;
    co_await holder->loadMoreItems(id, type);
    if (shown) shown.get()->loadMorePending_ = false;
}

PagedResultSheet::BadgeText FilteredItemsSheet::trailingBadge(const StockItem&) const {
    return {std::nullopt, type_, true};
}

std::optional<QString> FilteredItemsSheet::fallbackStatus(const StockItem&) const { return type_; }

}  // namespace stocura::results
